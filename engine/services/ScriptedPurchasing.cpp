/*
 * StartPurchase just notes the request; Complete and Fail look its product up again by id, and all
 * outcomes, replays included, leave through Report.
 */
#include "engine/services/ScriptedPurchasing.h"

namespace engine {

void ScriptedPurchasing::StartPurchase(std::uint64_t requestId, const std::string& productId) {
    m_requests.push_back({requestId, productId});
}

std::string ScriptedPurchasing::ProductOf(std::uint64_t requestId) const {
    for (const Request& r : m_requests)
        if (r.requestId == requestId) return r.productId;
    // An id that was never started gives an empty product, and Complete or Fail still reports it.
    return "";
}

void ScriptedPurchasing::Complete(std::uint64_t requestId, std::string transactionId) {
    // The reason here merely fills the slot of a success.
    Report({requestId, ProductOf(requestId), true, std::move(transactionId), PurchaseFailureReason::Unknown});
}

void ScriptedPurchasing::Fail(std::uint64_t requestId, PurchaseFailureReason reason) {
    Report({requestId, ProductOf(requestId), false, "", reason});
}

void ScriptedPurchasing::Replay(std::string productId, std::string transactionId) {
    Report({0, std::move(productId), true, std::move(transactionId), PurchaseFailureReason::Unknown});
}

} // namespace engine
