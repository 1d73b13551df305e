#pragma once
/// The framework generation's gesture manager: records come from a pool and live in a map by
/// finger id until a frame without touches returns them; releases of the back and menu keys
/// become two static events. One per scene, not kept across scene changes.
#include <map>
#include <memory>
#include <vector>
#include "engine/core/Event.h"
#include "framework/input/BasicGestureManager.h"

namespace Vellora {

class VellGestureManager : public BasicGestureManager<FrameworkGestures> {
public:
    std::map<int, VellGestureTouch*> GestureTouches; // the records in use, by finger id

    int TouchTrackCount() const { return _touchTrackCount; }
    /// Set before the manager starts, it also sizes the pool.
    void SetTouchTrackCount(int count) { _touchTrackCount = count; }

    /// The record entered under the id, else one from the pool (a new one when it runs dry).
    VellGestureTouch* GetGestureTouch(int fingerID);
    int FreeRecordCount() const { return int(m_pool.size()); }
    int RecordsMade() const { return int(m_records.size()); }

    static engine::Event<VellGestureManager&>& HardwareBackButtonEvent();
    static engine::Event<VellGestureManager&>& HardwareHomeButtonEvent();

protected:
    virtual void CreatePools();
    void CreateRecords() override { CreatePools(); }
    VellGestureTouch* RecordFor(int fingerId) override { return GetGestureTouch(fingerId); }
    int TrackLimit() const override { return _touchTrackCount; }
    void BeforeTouches() override;
    void AllTouchesEnded() override;

private:
    VellGestureTouch* NewRecord();

    int _touchTrackCount = 10;
    bool m_poolMade = false;
    std::vector<std::unique_ptr<VellGestureTouch>> m_records; // every record made, for their lifetime
    std::vector<VellGestureTouch*> m_pool;                    // the free ones
};

} // namespace Vellora
