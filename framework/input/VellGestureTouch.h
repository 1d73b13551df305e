#pragma once
/// The framework generation's touch record. A recogniser claims it through `SetConsumer`; the
/// claim holds until the record begins a new touch. Records are owned by the gesture manager's
/// pool and map.
#include "engine/core/Object.h"
#include "framework/input/GestureTouchState.h"

namespace Vellora {

struct FrameworkGestures;
template <class G>
class BasicGestureRecognizer;
using VellGestureRecognizer = BasicGestureRecognizer<FrameworkGestures>;

class VellGestureTouch : public GestureTouchState {
public:
    virtual ~VellGestureTouch() = default;
    virtual void Dispose() {}

    VellGestureRecognizer* Consumer() const;
    /// A new claimant tells the start object, then the object hit now, with "OnTouchConsumed".
    void SetConsumer(VellGestureRecognizer* consumer);

    // What the shared recogniser rules ask of a record.
    bool IsUnclaimed() const { return Consumer() == nullptr; }
    bool ClaimedByOther(const void* self) const {
        VellGestureRecognizer* c = Consumer();
        return c && static_cast<const void*>(c) != self;
    }
    void ClaimFor(VellGestureRecognizer* self) { SetConsumer(self); }
    /// Cleared at Began.
    void ResetClaim() { m_consumer.Reset(); }

private:
    engine::Ref<engine::Component> m_consumer;
};

} // namespace Vellora
