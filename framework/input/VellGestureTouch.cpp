/*
 * Stores which recogniser has claimed a touch and tells the touched objects when the claimant
 * changes.
 */
#include "framework/input/VellGestureTouch.h"

#include "engine/core/GameObject.h"
#include "framework/input/BasicGestureRecognizer.h"

namespace Vellora {

VellGestureRecognizer* VellGestureTouch::Consumer() const {
    // The cast back from Component relies on SetConsumer being the only place that stores a
    // claimant.
    return static_cast<VellGestureRecognizer*>(m_consumer.Get());
}

void VellGestureTouch::SetConsumer(VellGestureRecognizer* consumer) {
    // A repeated claim sends nothing, and clearing the claim with null notifies nobody.
    if (Consumer() == consumer) return;
    m_consumer = consumer;
    if (!consumer) return;
    // The record passes along by address, as every framework touch message does.
    if (startHitSuccess)
        if (engine::GameObject* go = startHit.GetObject()) go->SendMessage("OnTouchConsumed", std::any(this));
    if (hitSuccess)
        if (engine::GameObject* go = hit.GetObject()) go->SendMessage("OnTouchConsumed", std::any(this));
}

} // namespace Vellora
