#pragma once
/// The game copy's gesture manager (the derby's swing, the main menu, park selection): ten fixed
/// records, record i for finger id i, made at start and kept for the manager's life; messages go
/// without an argument and drag messages only when the touched object changes.
#include <array>
#include "framework/input/BasicGestureManager.h"

namespace Vellora {

class Vell_GestureManager : public BasicGestureManager<GameGestures> {
public:
    static constexpr int touchTrackCount = 10;
    std::array<Vell_GestureTouch, touchTrackCount> gestureTouches;

protected:
    void CreateRecords() override { gestureTouches.fill(Vell_GestureTouch{}); }
    /// Finger ids outside 0..9 have no record and are ignored.
    Vell_GestureTouch* RecordFor(int fingerId) override {
        return fingerId >= 0 && fingerId < touchTrackCount ? &gestureTouches[size_t(fingerId)] : nullptr;
    }
    int TrackLimit() const override { return INT_MAX; }
};

} // namespace Vellora
