#pragma once
/// The persistent screen fader: a quad in front of the scene ("_ScreenFader", on layer 1) whose
/// material's "_Fade" follows one number, the fade value. It fades at start, fades on request,
/// darkens partly, and runs level transitions: fade down, load the next scene behind a loading
/// bar, fade back up in the new scene. Scene code reaches the fader that woke last through
/// `instance()` and runs `LevelTransitionFade` as a routine of its own. Requests made while a fade
/// runs are dropped.
///
/// The quad's corners cover a view whose origin is the screen's bottom-left corner: the fader's
/// object carries that view's camera (with `VellGUICameraFix`), which draws layer 1.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Template.h"

namespace game {

class Vell_ScreenFader : public engine::Behaviour {
    FD_MESSAGES(Vell_ScreenFader)
public:
    /// What a transition fade waits for between its halves: done once it answers true.
    using Yielder = std::function<bool()>;

    static constexpr int kQuadLayer = 1;
    static constexpr const char* kQuadName = "_ScreenFader";

    /// The fader that woke last; none before.
    static Vell_ScreenFader* instance() { return s_instance.Get(); }

    engine::TemplateRef pDynamicLoadingBar; ///< holds a VellDynamicLoadingBar
    bool fadeInAtStart = true;
    float speed = 0;
    std::shared_ptr<engine::Texture2D> fadeTex; // nothing reads it
    std::shared_ptr<engine::Material> theMaterial;
    float alpha = 0;
    std::shared_ptr<engine::AsyncOperation> async; // nothing reads it
    bool fading = false;
    int fadeDirection = 0;
    bool transition = false;
    bool drawing = false; // nothing reads it
    float currentSpeed = 0;
    engine::Ref<engine::GameObject> quad;
    engine::Ref<engine::MeshFilter> mesh_filter;
    engine::Ref<engine::MeshRenderer> mesh_renderer;
    std::array<engine::Vector3, 4> vertices{};
    std::array<engine::Vector3, 4> normals{};
    std::array<engine::Vector2, 4> uv{};
    std::array<int, 6> triangles{};
    Yielder currentYielder;
    std::string currentLevelName;

    /// Fade up: the value rises past 1 (the scene shows).
    void FadeOut();
    /// Fade down: the value falls past 0 (the screen is covered), then the quad is switched off.
    void FadeIn();
    void FadeOutAtStart();
    /// Fade down, wait for `yielder`, fade up.
    void TransitionFade(Yielder yielder);
    /// The caller's routine: fade down, load `levelName` behind a loading bar, fade up.
    engine::Routine LevelTransitionFade(std::string levelName);
    /// Loads `levelName` behind a loading bar that keeps the new scene waiting until a second
    /// after the bar has finished; no fade.
    engine::Routine LevelTransition(std::string levelName);
    void DarkenScreen(bool dark, float newSpeed);

    engine::Routine Fade(bool fadeIn);
    engine::Routine FadeLevel(bool fadeIn);
    engine::Routine Darken(bool dark);
    engine::Routine ExecuteYielder();
    engine::Routine LevelTransitionYielder();
    /// False, after an error, when there is no bar to show.
    bool CreateLoadingBar();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    /// `Fade` and `FadeLevel`: a level fade first waits for the scene loader to be free, and
    /// its transition goes on into a level load instead of the yielder.
    engine::Routine FadeRoutine(bool fadeIn, bool level);
    void BuildQuad();
    void WriteFade();
    void SetQuadShown(bool shown);
    /// Speeds of 0 or less would never end a fade: warned about, the value jumps to its end.
    bool SpeedIsUsable();

    engine::Ref<engine::GameObject> m_bar; // the loading bar of the running transition

    static engine::Ref<Vell_ScreenFader> s_instance;
};

} // namespace game
