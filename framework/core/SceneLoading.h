#pragma once
/// What the framework's scene loader needs of the platform's scene manager: loads by name or
/// build index, at once or asynchronously, and the handle of an asynchronous load with its held
/// activation. The scene manager (or an adapter over it) is a world system implementing
/// `SceneLoading`; the operations it returns are shared with whoever reads their progress.
#include <memory>
#include <string>

#include "engine/core/World.h"

namespace vellora {

/// One asynchronous load. While activation is held the platform keeps the progress at 0.9 and
/// the load is not done; allowing activation lets it complete.
class AsyncLoadOperation {
public:
    virtual ~AsyncLoadOperation() = default;
    virtual float progress() const = 0; // 0 to 1
    virtual bool isDone() const = 0;
    virtual bool allowSceneActivation() const = 0;
    virtual void setAllowSceneActivation(bool allow) = 0;
};

class SceneLoading : public engine::WorldSystem {
public:
    /// Never null: a scene the platform cannot load is the platform's to report.
    virtual std::shared_ptr<AsyncLoadOperation> LoadSceneAsync(const std::string& name) = 0;
    virtual std::shared_ptr<AsyncLoadOperation> LoadSceneAsync(int buildIndex) = 0;
    /// Replaces the scene at once.
    virtual void LoadScene(const std::string& name) = 0;
    virtual void LoadScene(int buildIndex) = 0;
};

} // namespace vellora
