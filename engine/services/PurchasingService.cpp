/*
 * Carries each purchase from request to answer. Purchase lists it as pending and either starts it
 * at the store or queues a refusal; stores queue their answers through Report. At frame begin the
 * queue is emptied and each answer is matched to a pending purchase, whose callbacks then run.
 * Granted transaction ids are shared by all deliveries, so a repeated completion is dropped.
 */
#include "engine/services/PurchasingService.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

const char* ToString(PurchaseFailureReason reason) {
    switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
    case PurchaseFailureReason::UserCancelled: return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
    case PurchaseFailureReason::Unknown: break;
    }
    return "Unknown";
}

bool PurchasingService::HasProduct(std::string_view productId) const {
    return std::find(m_catalogue.begin(), m_catalogue.end(), productId) != m_catalogue.end();
}

std::uint64_t PurchasingService::Purchase(const std::string& productId, PurchaseCallbacks callbacks) {
    const std::uint64_t id = m_nextRequest++;
    // Looked up before this purchase joins the list, or it would find itself. Two requests for
    // "gems" get ids 1 and 2; the second is refused under id 2 and the first keeps waiting.
    const bool busy = std::any_of(m_pending.begin(), m_pending.end(),
                                  [&](const Pending& p) { return p.productId == productId; });
    m_pending.push_back({id, productId, std::move(callbacks)});
    // Refusals are answered like any other, in a later frame, so callers have one path.
    if (!HasProduct(productId)) {
        LogWarning("Purchasing: \"" + productId + "\" is not in the catalogue");
        Report({id, productId, false, "", PurchaseFailureReason::ProductUnavailable});
    } else if (busy) {
        Report({id, productId, false, "", PurchaseFailureReason::ExistingPurchasePending});
    } else {
        StartPurchase(id, productId);
    }
    return id;
}

bool PurchasingService::IsPending(std::uint64_t requestId) const {
    return std::any_of(m_pending.begin(), m_pending.end(), [&](const Pending& p) { return p.requestId == requestId; });
}

void PurchasingService::OnFrameBegin(World& world) {
    // Polled before the queue is taken, so what a store reports in Poll still goes out this frame.
    Poll(world);
    // Answers reported by the handlers below wait for the next frame.
    std::vector<PurchaseAnswer> answers;
    answers.swap(m_answers);
    for (PurchaseAnswer& a : answers) Deliver(a);
}

void PurchasingService::Deliver(PurchaseAnswer& a) {
    // Without an id a completion could not be recognised when replayed, so it is not granted.
    if (a.completed && a.transactionId.empty()) {
        LogWarning("Purchasing: completion of \"" + a.productId + "\" without a transaction id treated as a failure");
        a.completed = false;
        a.reason = PurchaseFailureReason::Unknown;
    }
    if (a.completed && m_granted.count(a.transactionId)) {
        Log("Purchasing: transaction " + a.transactionId + " already granted; dropped");
        return;
    }
    // Find the purchase this answers: by request id, else the oldest waiting one of that product.
    auto it = m_pending.end();
    // An answer with an id never falls back to the product, as it could then settle another
    // purchase of the same one.
    if (a.requestId != 0) {
        it = std::find_if(m_pending.begin(), m_pending.end(), [&](const Pending& p) { return p.requestId == a.requestId; });
        if (it == m_pending.end()) {
            Log("Purchasing: request " + std::to_string(a.requestId) + " was already answered; dropped");
            return;
        }
    } else {
        it = std::find_if(m_pending.begin(), m_pending.end(), [&](const Pending& p) { return p.productId == a.productId; });
    }

    if (it == m_pending.end()) {
        if (!a.completed) return; // a failure nobody waits for tells nobody anything
        m_granted.insert(a.transactionId);
        UnclaimedCompletion.Raise(Product{a.productId}, a.transactionId);
        return;
    }
    // Taken off the list before any handler runs: a handler may call Purchase, which can move the
    // list's storage and leave the iterator dangling. The request also no longer counts as
    // pending, so a button can be pressed again from its own answer.
    Pending p = std::move(*it);
    m_pending.erase(it);
    const Product product{p.productId}; // what was asked for, whatever the store echoes
    const bool ownerGone = p.callbacks.owner.IsStale();
    if (a.completed) {
        // Recorded before the handlers run, so one that saves the granted transactions includes
        // this one.
        m_granted.insert(a.transactionId);
        if (ownerGone) UnclaimedCompletion.Raise(product, a.transactionId);
        else if (p.callbacks.completed) p.callbacks.completed(product, a.transactionId);
    } else if (!ownerGone && p.callbacks.failed) {
        p.callbacks.failed(product, a.reason);
    }
}

} // namespace engine
