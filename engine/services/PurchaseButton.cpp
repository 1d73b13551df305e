/*
 * Turns a press into a purchase request and passes the service's answer on, first to the code
 * event, then to the calls bound in content. Refusals found here are answered inside Press itself,
 * while the service answers in a later frame. The request id kept from the last purchase is what
 * tells whether the button is still busy.
 */
#include "engine/services/PurchaseButton.h"

#include "engine/core/Check.h"
#include "engine/core/Log.h"

namespace engine {

const MessageTable& PurchaseButton::Messages() {
    static const auto table =
        MessageTable::For<PurchaseButton>().On("Press", &PurchaseButton::PressMessage).Build();
    return table;
}

bool PurchaseButton::Press() {
    World* world = World::Current();
    PurchasingService* service = world ? world->GetSystem<PurchasingService>() : nullptr;
    if (!service) {
        LogError("PurchaseButton: no purchasing service", this);
        AnswerFailure(Product{productId}, PurchaseFailureReason::PurchasingUnavailable);
        return false;
    }
    if (productId.empty()) {
        LogWarning("PurchaseButton: no product id", this);
        AnswerFailure(Product{productId}, PurchaseFailureReason::ProductUnavailable);
        return false;
    }
    // A second press while the store works would only be refused by it; refuse it here.
    if (IsPurchasing()) {
        AnswerFailure(Product{productId}, PurchaseFailureReason::ExistingPurchasePending);
        return false;
    }
    // The callbacks outlive this call, so they hold a reference they can test instead of a bare
    // this. It is tested again after the event, since a handler may destroy the button.
    Ref<PurchaseButton> self(this);
    PurchaseCallbacks cb;
    cb.owner = Ref<Object>(this);
    cb.completed = [self](const Product& p, const std::string&) {
        if (!self) return;
        self->onPurchaseComplete.Raise(p);
        if (self) SendAll(self->completeCalls, std::any(p));
    };
    cb.failed = [self](const Product& p, PurchaseFailureReason r) {
        if (self) self->AnswerFailure(p, r);
    };
    // The service never answers inside Purchase, so the id is stored before either callback can
    // run.
    m_request = service->Purchase(productId, std::move(cb));
    return true;
}

void PurchaseButton::AnswerFailure(const Product& product, PurchaseFailureReason reason) {
    Ref<PurchaseButton> self(this);
    onPurchaseFailed.Raise(product, reason);
    if (self) SendAll(failureCalls, std::any(PurchaseFailure{product, reason}));
}

// The id is not cleared after an answer; the service no longer lists it as pending, which makes
// this false again.
bool PurchaseButton::IsPurchasing() const {
    World* world = World::Current();
    PurchasingService* service = world ? world->GetSystem<PurchasingService>() : nullptr;
    return service && m_request != 0 && service->IsPending(m_request);
}

} // namespace engine
