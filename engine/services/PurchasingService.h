#pragma once
/// Purchasing of consumable products. The service holds the catalogue, starts purchases and
/// hands every purchase exactly one answer (completed or failed) at the frame begin of a later
/// frame, on the main thread, never inside Purchase(). Transactions already granted are
/// remembered so that a store replaying a completion cannot grant twice. Concrete stores
/// (DesktopPurchasing, ScriptedPurchasing) derive from it; the world owns whichever is added.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

/// The product a purchase answer is about; handlers read its catalogue identifier.
struct Product {
    std::string id;
};

enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    UserCancelled,
    PaymentDeclined,
    Unknown,
};
const char* ToString(PurchaseFailureReason reason);

/// What a failure answer carries to handlers bound in content.
struct PurchaseFailure {
    Product product;
    PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
};

/// What a store reports. `requestId` 0 means no purchase of this run asked for it (the store
/// replays a transaction left unfinished, or does not say which request it answers).
struct PurchaseAnswer {
    std::uint64_t requestId = 0;
    std::string productId;
    bool completed = false;
    std::string transactionId;
    PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
};

struct PurchaseCallbacks {
    std::function<void(const Product&, const std::string& transactionId)> completed;
    std::function<void(const Product&, PurchaseFailureReason)> failed;
    /// When set, the answer is for this object only: once it is gone a completion goes to
    /// UnclaimedCompletion instead (so that the grant is not lost) and a failure is dropped.
    Ref<Object> owner;
};

class PurchasingService : public WorldSystem {
public:
    void SetCatalogue(std::vector<std::string> productIds) { m_catalogue = std::move(productIds); }
    const std::vector<std::string>& GetCatalogue() const { return m_catalogue; }
    bool HasProduct(std::string_view productId) const;

    /// Starts a purchase and answers it in a later frame. Returns its request id (never 0).
    std::uint64_t Purchase(const std::string& productId, PurchaseCallbacks callbacks);
    bool IsPending(std::uint64_t requestId) const;
    int PendingCount() const { return int(m_pending.size()); }

    /// A completion that no waiting purchase takes: replayed by the store, or whose owner has gone.
    Event<const Product&, const std::string&> UnclaimedCompletion;

    /// Transactions granted so far; the save layer keeps them and hands them back at start-up.
    const std::set<std::string>& GetGrantedTransactions() const { return m_granted; }
    void RememberGranted(std::string transactionId) { m_granted.insert(std::move(transactionId)); }

    void OnFrameBegin(World& world) override;

protected:
    /// The store begins the purchase; it answers later through Report().
    virtual void StartPurchase(std::uint64_t requestId, const std::string& productId) = 0;
    /// Called at each frame begin before the answers go out (stores move their state on here).
    virtual void Poll(World&) {}
    /// Queues an answer for the next frame begin; safe at any moment on the main thread.
    void Report(PurchaseAnswer answer) { m_answers.push_back(std::move(answer)); }

private:
    struct Pending {
        std::uint64_t requestId;
        std::string productId;
        PurchaseCallbacks callbacks;
    };
    void Deliver(PurchaseAnswer& answer);

    std::vector<std::string> m_catalogue;
    std::vector<Pending> m_pending; // oldest first
    std::vector<PurchaseAnswer> m_answers;
    std::set<std::string> m_granted;
    std::uint64_t m_nextRequest = 1;
};

} // namespace engine
