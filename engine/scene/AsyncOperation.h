#pragma once
/// A scene loading in the background, shared between the scene system and whoever asked for it.
/// The file is read over a frame or more (progress 0 to 0.9); then, while scene activation is
/// held, progress stays exactly 0.9 and the operation is not done; once activation is allowed
/// the scene activates in a later frame's scene phase (progress 1, done). A load that fails is
/// done too, having logged its error, and activates nothing.
#include <memory>

namespace engine {

class AsyncOperation {
public:
    float progress() const { return m_progress; }
    bool isDone() const { return m_done; }
    bool allowSceneActivation() const { return m_allowActivation; }
    void allowSceneActivation(bool allow) { m_allowActivation = allow; }
    /// True when the load ended without a scene (its file was broken).
    bool hasFailed() const { return m_failed; }

private:
    friend class SceneSystem;
    float m_progress = 0;
    bool m_done = false;
    bool m_allowActivation = true;
    bool m_failed = false;
};

} // namespace engine
