#pragma once
/// The one persistent scene loader every scene change goes through. It runs at most one
/// asynchronous load and keeps at most one further request queued (a newer request replaces an
/// older one of any kind), started once the running load is done. `AllowLoadOperations` is the
/// hold that a loading screen keeps until its own animation ends: while it is off, the pending
/// load stops at 0.9 and new requests wait. An asynchronous load by name ignores the hold.
/// The loads themselves go to the engine's scene manager (single mode).
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/scene/AsyncOperation.h"

namespace Vellora {

class VellAsyncManager : public engine::Behaviour {
public:
    /// The manager, or none before the boot scene creates it (callers then skip the load).
    static VellAsyncManager* instance() { return s_Instance.Get(); }

    bool AllowLoadOperations() const { return allowLoadOperations; }
    void SetAllowLoadOperations(bool allow);

    void LoadLevelAsync(const std::string& level);
    void LoadLevelAsync(int level);
    void LoadLevel(const std::string& level);
    void LoadLevel(int level);
    /// Starts the queued request, if any; one that still may not start is queued again.
    void StartQueuedLoad();

    /// The last asynchronous load (none before the first), read by the loading screens.
    const std::shared_ptr<engine::AsyncOperation>& async() const { return m_async; }

    // The queued request: at most one of the four is set (empty text / -1 mean none).
    std::string QueuedLevelAsyncString;
    std::string QueuedLevelString;
    int QueuedLevelAsyncInt = -1;
    int QueuedLevelInt = -1;
    bool QueueRoutineRunning() const { return m_queueRoutineRunning; }

    void Awake() override;
    void OnDestroy() override;

private:
    enum class Kind { AsyncName, Name, AsyncIndex, Index };
    // A finished load counts as none: nothing then waits for it.
    bool HasLoadInFlight() const { return m_async && !m_async->isDone(); }
    void Queue(Kind kind, const std::string& name, int index);
    engine::Routine WaitThenStartQueued();
    // A request the scene manager refuses (logged there) leaves the last operation in place.
    void Keep(std::shared_ptr<engine::AsyncOperation> op) {
        if (op) m_async = std::move(op);
    }

    static engine::Ref<VellAsyncManager> s_Instance;
    bool allowLoadOperations = true;
    bool m_queueRoutineRunning = false;
    std::shared_ptr<engine::AsyncOperation> m_async;
};

} // namespace Vellora
