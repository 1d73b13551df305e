#pragma once
/// A purchase button: bound to one product id, it starts the purchase when pressed and raises
/// its completion or failure event when the purchasing service answers. Scene handlers (the
/// game's purchase manager) subscribe to the two events; the interface wires presses to Press().
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/services/PurchasingService.h"

namespace engine {

class PurchaseButton : public Behaviour {
public:
    std::string productId;
    Event<const Product&> onPurchaseComplete;
    Event<const Product&, PurchaseFailureReason> onPurchaseFailed;

    /// Starts the purchase (one at a time per button); false when it could not be started.
    bool Press();
    bool IsPurchasing() const;

private:
    std::uint64_t m_request = 0;
};

} // namespace engine
