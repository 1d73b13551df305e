#pragma once
/// The desktop's purchasing store: nothing is charged. Each purchase waits for a confirmation
/// that the window layer shows and answers (Confirm or Decline, or through the asker it sets);
/// in a headless run it completes by itself at the next frame begin. Transactions are named
/// "<session>-<n>".
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "engine/services/PurchasingService.h"

namespace engine {

class DesktopPurchasing : public PurchasingService {
public:
    /// `session` makes transaction ids unique across runs; empty picks a random one.
    explicit DesktopPurchasing(bool headless, std::string session = "");

    struct Confirmation {
        std::uint64_t requestId;
        std::string productId;
    };
    /// The purchase waiting for the player's answer, oldest first; none when nothing waits.
    std::optional<Confirmation> GetConfirmation() const;
    void Confirm();
    void Decline();
    bool IsHeadless() const { return m_headless; }

    /// Shows a waiting purchase to the player: true buys, false declines, none leaves it waiting.
    using Asker = std::function<std::optional<bool>(const Confirmation&)>;
    /// Asked at each frame begin for every purchase that waits, oldest first.
    void SetAsker(Asker asker) { m_asker = std::move(asker); }

protected:
    void StartPurchase(std::uint64_t requestId, const std::string& productId) override;
    void Poll(World&) override;

private:
    std::string NextTransaction();

    bool m_headless;
    std::string m_session;
    std::uint64_t m_transactions = 0;
    std::deque<Confirmation> m_waiting;
    Asker m_asker;
};

} // namespace engine
