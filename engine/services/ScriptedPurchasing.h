#pragma once
/// Purchasing test double: records every purchase the store was asked to start and answers only
/// when the test says so (each answer still arrives at the next frame begin).
#include <string>
#include <vector>

#include "engine/services/PurchasingService.h"

namespace engine {

class ScriptedPurchasing : public PurchasingService {
public:
    struct Request {
        std::uint64_t requestId;
        std::string productId;
    };
    /// Purchases that reached the store (refusals for unknown or busy products do not).
    const std::vector<Request>& GetRequests() const { return m_requests; }

    void Complete(std::uint64_t requestId, std::string transactionId);
    void Fail(std::uint64_t requestId, PurchaseFailureReason reason);
    /// A completion the store sends on its own, tied to no request (a replay after a restart).
    void Replay(std::string productId, std::string transactionId);

protected:
    void StartPurchase(std::uint64_t requestId, const std::string& productId) override;

private:
    std::string ProductOf(std::uint64_t requestId) const;
    std::vector<Request> m_requests;
};

} // namespace engine
