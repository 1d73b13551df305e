#include "framework/core/VellAsyncManager.h"

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"

namespace Vellora {

engine::Ref<VellAsyncManager> VellAsyncManager::s_Instance;

void VellAsyncManager::Awake() {
    WARN_FAIL_IF(s_Instance && s_Instance != this,
                 "VellAsyncManager: a scene loader already exists; this one stays idle", this);
    s_Instance = this;
    GetWorld().DontDestroyOnLoad(&GetGameObject());
}

void VellAsyncManager::OnDestroy() {
    if (s_Instance == this) s_Instance = nullptr;
}

void VellAsyncManager::SetAllowLoadOperations(bool allow) {
    if (allow == allowLoadOperations) return;
    allowLoadOperations = allow;
    if (allow) {
        // A finished load is no pending load: start what was queued meanwhile rather than wait
        // for a completion that already happened.
        if (!HasLoadInFlight() || m_async->allowSceneActivation()) StartQueuedLoad();
        else {
            m_async->allowSceneActivation(true);
            // The queue routine follows its completion; make sure one waits for a queued request.
            const bool queued = !QueuedLevelAsyncString.empty() || !QueuedLevelString.empty() ||
                                QueuedLevelAsyncInt != -1 || QueuedLevelInt != -1;
            if (queued && !m_queueRoutineRunning) StartCoroutine(WaitThenStartQueued());
        }
    } else if (HasLoadInFlight() && m_async->allowSceneActivation()) {
        m_async->allowSceneActivation(false);
    }
}

void VellAsyncManager::LoadLevelAsync(const std::string& level) {
    // By name the hold is not consulted: only a load in flight makes it wait.
    if (HasLoadInFlight()) return Queue(Kind::AsyncName, level, -1);
    QueuedLevelAsyncString.clear();
    Keep(engine::SceneManager::LoadSceneAsync(level));
}

void VellAsyncManager::LoadLevelAsync(int level) {
    if (!allowLoadOperations || HasLoadInFlight()) return Queue(Kind::AsyncIndex, {}, level);
    QueuedLevelAsyncInt = -1;
    Keep(engine::SceneManager::LoadSceneAsync(level));
}

void VellAsyncManager::LoadLevel(const std::string& level) {
    if (!allowLoadOperations || HasLoadInFlight()) return Queue(Kind::Name, level, -1);
    QueuedLevelString.clear();
    engine::SceneManager::LoadScene(level);
}

void VellAsyncManager::LoadLevel(int level) {
    if (!allowLoadOperations || HasLoadInFlight()) return Queue(Kind::Index, {}, level);
    QueuedLevelInt = -1;
    engine::SceneManager::LoadScene(level);
}

void VellAsyncManager::Queue(Kind kind, const std::string& name, int index) {
    QueuedLevelAsyncString = kind == Kind::AsyncName ? name : std::string();
    QueuedLevelString = kind == Kind::Name ? name : std::string();
    QueuedLevelAsyncInt = kind == Kind::AsyncIndex ? index : -1;
    QueuedLevelInt = kind == Kind::Index ? index : -1;
    if (!m_queueRoutineRunning && HasLoadInFlight()) StartCoroutine(WaitThenStartQueued());
}

void VellAsyncManager::StartQueuedLoad() {
    // Copies: each load clears or rewrites the queued values it is given.
    if (!QueuedLevelAsyncString.empty()) return LoadLevelAsync(std::string(QueuedLevelAsyncString));
    if (!QueuedLevelString.empty()) return LoadLevel(std::string(QueuedLevelString));
    if (QueuedLevelAsyncInt != -1) return LoadLevelAsync(int(QueuedLevelAsyncInt));
    if (QueuedLevelInt != -1) return LoadLevel(int(QueuedLevelInt));
}

engine::Routine VellAsyncManager::WaitThenStartQueued() {
    m_queueRoutineRunning = true;
    std::shared_ptr<engine::AsyncOperation> op = m_async;
    while (!op->isDone()) co_await engine::WaitForNextFrame();
    // Cleared first: a request that may still not start queues itself and may start a new wait.
    m_queueRoutineRunning = false;
    StartQueuedLoad();
}

} // namespace Vellora
