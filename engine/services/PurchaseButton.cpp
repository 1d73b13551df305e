#include "engine/services/PurchaseButton.h"

#include "engine/core/Check.h"

namespace engine {

bool PurchaseButton::Press() {
    World* world = World::Current();
    PurchasingService* service = world ? world->GetSystem<PurchasingService>() : nullptr;
    FAIL_IF_V(!service, false, "PurchaseButton: no purchasing service", this);
    WARN_FAIL_IF_V(productId.empty(), false, "PurchaseButton: no product id", this);
    // A second press while the store works would only be refused by it; ignore it here.
    if (IsPurchasing()) return false;
    Ref<PurchaseButton> self(this);
    PurchaseCallbacks cb;
    cb.owner = Ref<Object>(this);
    cb.completed = [self](const Product& p, const std::string&) {
        if (self) self->onPurchaseComplete.Raise(p);
    };
    cb.failed = [self](const Product& p, PurchaseFailureReason r) {
        if (self) self->onPurchaseFailed.Raise(p, r);
    };
    m_request = service->Purchase(productId, std::move(cb));
    return true;
}

bool PurchaseButton::IsPurchasing() const {
    World* world = World::Current();
    PurchasingService* service = world ? world->GetSystem<PurchasingService>() : nullptr;
    return service && m_request != 0 && service->IsPending(m_request);
}

} // namespace engine
