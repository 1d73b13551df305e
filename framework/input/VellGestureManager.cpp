/*
 * Lends touch records out by finger id and takes them all back together in AllTouchesEnded.
 * `m_records` owns them, while the pool and the map hold plain pointers, so a record moves between
 * those two without being copied or freed.
 */
#include "framework/input/VellGestureManager.h"

#include "engine/input/Input.h"

namespace Vellora {

engine::Event<VellGestureManager&>& VellGestureManager::HardwareBackButtonEvent() {
    static engine::Event<VellGestureManager&> e;
    return e;
}

engine::Event<VellGestureManager&>& VellGestureManager::HardwareHomeButtonEvent() {
    static engine::Event<VellGestureManager&> e;
    return e;
}

VellGestureTouch* VellGestureManager::NewRecord() {
    m_records.push_back(std::make_unique<VellGestureTouch>());
    // The record is a separate heap object, so this pointer stays valid when `m_records` grows.
    return m_records.back().get();
}

void VellGestureManager::CreatePools() {
    // A second call would otherwise add another full set of records.
    if (m_poolMade) return;
    m_poolMade = true;
    // Without the clamp a negative count would become a huge size_t; the loop below then makes no
    // records.
    m_pool.reserve(size_t(std::max(_touchTrackCount, 0)));
    for (int i = 0; i < _touchTrackCount; ++i) m_pool.push_back(NewRecord());
}

VellGestureTouch* VellGestureManager::GetGestureTouch(int fingerID) {
    if (auto it = GestureTouches.find(fingerID); it != GestureTouches.end()) return it->second;
    VellGestureTouch* rec = nullptr;
    if (m_pool.empty()) {
        // With ten pooled records in use, an eleventh finger gets a new one, which later joins the
        // pool.
        rec = NewRecord();
    } else {
        rec = m_pool.back();
        m_pool.pop_back();
    }
    GestureTouches[fingerID] = rec;
    return rec;
}

void VellGestureManager::BeforeTouches() {
    // If both keys are released in the same frame, only the back event is raised.
    if (engine::Input::GetKeyUp(engine::Input::kBackKey)) HardwareBackButtonEvent().Raise(*this);
    else if (engine::Input::GetKeyUp(engine::Input::kMenuKey)) HardwareHomeButtonEvent().Raise(*this);
}

void VellGestureManager::AllTouchesEnded() {
    for (auto& [id, rec] : GestureTouches) m_pool.push_back(rec);
    GestureTouches.clear();
}

} // namespace Vellora
