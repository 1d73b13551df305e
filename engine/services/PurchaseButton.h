#pragma once
/// A purchase button: bound to one product id, it starts the purchase when pressed and answers
/// when the purchasing service does. Code subscribes to the two events; content binds answer
/// calls instead (`completeCalls` get the Product, `failureCalls` a PurchaseFailure) and starts
/// the purchase with the message "Press" (from a kit or canvas button's calls).
///
/// A press that cannot start (no service, no product id, this button's purchase still waiting)
/// is answered at once as a failure, so whoever waits for the answer is never left waiting.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/MessageCall.h"
#include "engine/services/PurchasingService.h"

namespace engine {

class PurchaseButton : public Behaviour {
    FD_MESSAGES(PurchaseButton)
public:
    std::string productId;
    Event<const Product&> onPurchaseComplete;
    Event<const Product&, PurchaseFailureReason> onPurchaseFailed;
    std::vector<MessageCall> completeCalls;
    std::vector<MessageCall> failureCalls;

    /// Starts the purchase (one at a time per button); false, answered as a failure, when it
    /// could not be started.
    bool Press();
    bool IsPurchasing() const;

private:
    void PressMessage() { Press(); }
    void AnswerFailure(const Product& product, PurchaseFailureReason reason);

    std::uint64_t m_request = 0;
};

} // namespace engine
