#pragma once
// A scene-loading double: records each load it is asked for, and finishes asynchronous loads
// only when the test says so. A finished load with its activation held waits at 0.9.
#include <memory>
#include <string>
#include <vector>

#include "framework/core/SceneLoading.h"

namespace testkit {

class ScriptedLoad : public vellora::AsyncLoadOperation {
public:
    explicit ScriptedLoad(std::string name) : scene(std::move(name)) {}
    float progress() const override { return isDone() ? 1.0f : loaded ? 0.9f : 0.4f; }
    bool isDone() const override { return loaded && allow; }
    bool allowSceneActivation() const override { return allow; }
    void setAllowSceneActivation(bool a) override { allow = a; }

    std::string scene;
    bool loaded = false;
    bool allow = true;
};

class ScriptedSceneLoading : public vellora::SceneLoading {
public:
    std::shared_ptr<vellora::AsyncLoadOperation> LoadSceneAsync(const std::string& name) override {
        return Start("async " + name);
    }
    std::shared_ptr<vellora::AsyncLoadOperation> LoadSceneAsync(int index) override {
        return Start("async #" + std::to_string(index));
    }
    void LoadScene(const std::string& name) override { started.push_back("now " + name); }
    void LoadScene(int index) override { started.push_back("now #" + std::to_string(index)); }

    /// The platform has read every scene asked for so far.
    void FinishLoading() {
        for (auto& op : ops) op->loaded = true;
    }

    std::vector<std::string> started;
    std::vector<std::shared_ptr<ScriptedLoad>> ops;

private:
    std::shared_ptr<ScriptedLoad> Start(std::string what) {
        started.push_back(what);
        ops.push_back(std::make_shared<ScriptedLoad>(what));
        return ops.back();
    }
};

} // namespace testkit
