/*
 * Keeps purchases in a first-in, first-out queue until they are answered, then reports the result
 * under the request id they came with. Confirm and Decline both act on the front entry, the same
 * one GetConfirmation returns, so what is shown is what gets answered.
 */
#include "engine/services/DesktopPurchasing.h"

#include <cstdio>
#include <random>

#include "engine/core/Check.h"

namespace engine {

DesktopPurchasing::DesktopPurchasing(bool headless, std::string session)
    : m_headless(headless), m_session(std::move(session)) {
    if (m_session.empty()) {
        // Not the game's random source: ids must differ between runs, not repeat with a seed.
        std::random_device rd;
        // Two 32-bit values as eight hex digits each make 16 characters, plus the terminator.
        char buf[17];
        std::snprintf(buf, sizeof buf, "%08x%08x", rd(), rd());
        m_session = std::string("desktop-") + buf;
    }
}

std::optional<DesktopPurchasing::Confirmation> DesktopPurchasing::GetConfirmation() const {
    if (m_waiting.empty()) return std::nullopt;
    return m_waiting.front();
}

void DesktopPurchasing::Confirm() {
    WARN_FAIL_IF(m_waiting.empty(), "DesktopPurchasing: Confirm with no purchase waiting");
    // Copied, since pop_front destroys the entry that front refers to.
    Confirmation c = m_waiting.front();
    m_waiting.pop_front();
    Report({c.requestId, c.productId, true, NextTransaction(), PurchaseFailureReason::Unknown});
}

void DesktopPurchasing::Decline() {
    WARN_FAIL_IF(m_waiting.empty(), "DesktopPurchasing: Decline with no purchase waiting");
    Confirmation c = m_waiting.front();
    m_waiting.pop_front();
    Report({c.requestId, c.productId, false, "", PurchaseFailureReason::UserCancelled});
}

void DesktopPurchasing::StartPurchase(std::uint64_t requestId, const std::string& productId) {
    if (m_headless) {
        Report({requestId, productId, true, NextTransaction(), PurchaseFailureReason::Unknown});
        return;
    }
    m_waiting.push_back({requestId, productId});
}

void DesktopPurchasing::Poll(World&) {
    // Without an asker, purchases stay queued until Confirm or Decline is called directly.
    if (!m_asker) return;
    // Each answer removes the front entry, so the loop moves on to the next one and ends at an
    // empty queue or at the first purchase left undecided.
    while (const std::optional<Confirmation> waiting = GetConfirmation()) {
        const std::optional<bool> buy = m_asker(*waiting);
        if (!buy) return;
        if (*buy) Confirm();
        else Decline();
    }
}

std::string DesktopPurchasing::NextTransaction() { return m_session + "-" + std::to_string(++m_transactions); }

} // namespace engine
