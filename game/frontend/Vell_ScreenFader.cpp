/*
 * Drives the "_Fade" value of a full-screen quad that lives across scene loads, and can run work
 * or load a level between two fades. Public calls set currentSpeed and the transition flag, then
 * start FadeRoutine through one of two named wrappers. With transition set, that routine awaits a
 * yielder once alpha has gone down and then calls FadeOut to bring it up again. The fading flag
 * makes new fade requests return while alpha is moving.
 */
#include "game/frontend/Vell_ScreenFader.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Screen.h"
#include "engine/scene/Instantiate.h"
#include "framework/core/VellAsyncManager.h"
#include "framework/ui/VellDynamicLoadingBar.h"
#include "framework/ui/VellProgressBarView.h"
#include "framework/ui/VellView.h"

namespace game {

using Vellora::VellAsyncManager;
using Vellora::VellDynamicLoadingBar;

engine::Ref<Vell_ScreenFader> Vell_ScreenFader::s_instance;

namespace {
// Used both for the message table and for starting and stopping, so the names cannot drift apart.
constexpr const char* kFadeRoutine = "Fade";
constexpr const char* kFadeLevelRoutine = "FadeLevel";
} // namespace

const engine::MessageTable& Vell_ScreenFader::Messages() {
    static const auto table = engine::MessageTable::For<Vell_ScreenFader>()
                                  .Routine(kFadeRoutine, &Vell_ScreenFader::Fade)
                                  .Routine(kFadeLevelRoutine, &Vell_ScreenFader::FadeLevel)
                                  .Build();
    return table;
}

void Vell_ScreenFader::Awake() {
    // Each visit of a scene holding a fader would otherwise leave one more persistent quad.
    if (Vell_ScreenFader* older = s_instance.Get(); older && older != this)
        GetWorld().DestroyImmediate(&older->GetGameObject());
    s_instance = this;
    GetWorld().DontDestroyOnLoad(&GetGameObject());
    // An orthographic size is half the view's height, so one world unit equals one pixel: a screen
    // 720 high gives 360. The quad and the loading bar are laid out in pixels on that basis.
    if (engine::Camera* camera = GetComponent<engine::Camera>())
        camera->orthographicSize = float(engine::Screen::Height()) * 0.5f;
    BuildQuad();
}

void Vell_ScreenFader::OnDestroy() {
    // The quad is an object of its own, not a child, and is kept across loads, so it would outlive
    // the fader if it were not destroyed here.
    if (engine::GameObject* q = quad.Get()) GetWorld().DestroyImmediate(q);
}

void Vell_ScreenFader::BuildQuad() {
    const int w = engine::Screen::Width(), h = engine::Screen::Height();
    const int halfW = w / 2, halfH = h / 2; // whole numbers: the fraction is dropped
    vertices = {engine::Vector3(0, h, 0), engine::Vector3(w, h, 0), engine::Vector3(w, -halfH, 0),
                engine::Vector3(-halfW, -halfH, 0)};
    normals.fill(engine::Vector3(0, 0, 1));
    uv = {engine::Vector2(0, 1), engine::Vector2(1, 1), engine::Vector2(1, 0), engine::Vector2(0, 0)};
    triangles = {0, 1, 2, 0, 2, 3};

    engine::GameObject* q = GetWorld().CreateGameObject(kQuadName);
    // Kept like the fader itself; otherwise a level load would remove the quad before the fade
    // that follows it.
    GetWorld().DontDestroyOnLoad(q);
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetName(kQuadName);
    mesh->SetVertices({vertices.begin(), vertices.end()});
    mesh->SetNormals({normals.begin(), normals.end()});
    mesh->SetUV({uv.begin(), uv.end()});
    mesh->SetTriangles({triangles.begin(), triangles.end()});
    engine::MeshFilter* filter = q->AddComponent<engine::MeshFilter>();
    filter->SetSharedMesh(mesh);
    q->SetLayer(kQuadLayer);
    engine::MeshRenderer* renderer = q->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(theMaterial);
    q->GetTransform().SetPosition({0, 0, 2});
    quad = q;
    mesh_filter = filter;
    mesh_renderer = renderer;
}

void Vell_ScreenFader::WriteFade() {
    if (engine::MeshRenderer* r = mesh_renderer.Get()) r->GetMaterial()->SetFloat("_Fade", alpha);
}

void Vell_ScreenFader::SetQuadShown(bool shown) {
    if (engine::MeshRenderer* r = mesh_renderer.Get()) r->SetEnabled(shown);
}

// Guards the loops that move alpha by currentSpeed. At 0 they would never reach their end, or
// would divide by zero, and a negative speed would move alpha away from it.
bool Vell_ScreenFader::SpeedIsUsable() {
    if (currentSpeed > 0) return true;
    engine::LogWarning("WARNING: (" + GetName() + ") Vell_ScreenFader speed " + std::to_string(currentSpeed) +
                           " is not above 0; the fade jumps to its end",
                       this);
    return false;
}

void Vell_ScreenFader::Start() {
    if (fadeInAtStart) FadeOutAtStart();
}

void Vell_ScreenFader::FadeOutAtStart() {
    currentSpeed = speed;
    // FadeOut raises alpha from wherever it stands, so it is put at 0 first to get the full rise.
    alpha = 0;
    WriteFade();
    FadeOut();
}

// Raises alpha to 1. It drops any pending transition and stops a plain fade that is past its loop,
// such as one about to hide the quad.
void Vell_ScreenFader::FadeOut() {
    if (fading) return;
    transition = false;
    currentSpeed = speed;
    StopCoroutine(kFadeRoutine);
    StartCoroutine(kFadeRoutine, false);
}

void Vell_ScreenFader::FadeIn() {
    if (fading) return;
    transition = false;
    currentSpeed = speed;
    StopCoroutine(kFadeRoutine);
    StartCoroutine(kFadeRoutine, true);
}

// Lowers alpha, waits on the yielder, then raises alpha again. The request is dropped, yielder
// included, if a fade is moving.
void Vell_ScreenFader::TransitionFade(Yielder yielder) {
    if (fading) return;
    currentYielder = std::move(yielder);
    currentSpeed = speed;
    transition = true;
    StopCoroutine(kFadeRoutine);
    StartCoroutine(kFadeRoutine, true);
}

engine::Routine Vell_ScreenFader::Fade(bool fadeIn) { return FadeRoutine(fadeIn, false); }

engine::Routine Vell_ScreenFader::FadeLevel(bool fadeIn) { return FadeRoutine(fadeIn, true); }

// Shared body of both fades. fadeIn lowers alpha and its opposite raises it, in each case from the
// value the last fade left, so a fade that starts partway is shorter.
engine::Routine Vell_ScreenFader::FadeRoutine(bool fadeIn, bool level) {
    // A level fade waits until no loading screen holds the scene loader.
    for (VellAsyncManager* loader = VellAsyncManager::instance(); level && loader && !loader->AllowLoadOperations();
         loader = VellAsyncManager::instance())
        co_await engine::WaitForEndOfFrame();
    SetQuadShown(true);
    fading = true;
    if (!SpeedIsUsable()) {
        alpha = fadeIn ? 0.0f : 1.0f;
        WriteFade();
    } else if (fadeIn) {
        // Runs until alpha has gone past 0, so the last value written lies slightly below it: 0.01
        // less a step of 0.02 leaves -0.01. The rise likewise ends just above 1.
        while (alpha >= 0) {
            alpha -= engine::Time::DeltaTime() * currentSpeed;
            WriteFade();
            co_await engine::WaitForEndOfFrame();
        }
    } else {
        while (alpha <= 1) {
            // The plain fade's rise divides: it takes `speed` seconds; every other loop multiplies.
            const float dt = engine::Time::DeltaTime();
            // With a speed of 2, the plain rise from 0 takes about two seconds and the level rise
            // about half a second.
            alpha += level ? dt * currentSpeed : dt / currentSpeed;
            WriteFade();
            co_await engine::WaitForEndOfFrame();
        }
    }
    // Cleared before the transition part, since FadeOut below returns at once while it is set.
    fading = false;
    if (transition) {
        transition = false;
        // Started in a statement of its own: g++ 12 keeps a routine temporary of the awaited
        // expression past the routine's end.
        const engine::Coroutine between =
            level ? StartCoroutine(LevelTransitionYielder()) : StartCoroutine(ExecuteYielder());
        co_await between;
        FadeOut();
        co_return;
    }
    if (fadeIn) {
        co_await engine::WaitForEndOfFrame();
        // Hidden one frame after the last value was written, and only when no transition follows,
        // because a transition still needs the quad for its rise.
        SetQuadShown(false);
    }
}

engine::Routine Vell_ScreenFader::ExecuteYielder() {
    if (!currentYielder) co_return;
    // A copy of its own, so a TransitionFade that replaces currentYielder during the wait does not
    // alter what this routine waits for. With no yielder the transition goes straight on to the
    // rise.
    const Yielder done = currentYielder;
    co_await engine::WaitUntil(done);
}

// Returns to its awaiter once the level is in and the closing FadeOut has been started, not when
// that rise has finished.
engine::Routine Vell_ScreenFader::LevelTransitionFade(std::string levelName) {
    if (fading) co_return;
    currentLevelName = std::move(levelName);
    currentSpeed = speed;
    transition = true;
    StopCoroutine(kFadeRoutine);
    const engine::Coroutine fade = StartCoroutine(kFadeLevelRoutine, true);
    co_await fade;
}

// The wait between the two halves of a level fade. Without a level name or a loader it ends at
// once and nothing is loaded. The loader is fetched anew each frame, as it may go away meanwhile.
engine::Routine Vell_ScreenFader::LevelTransitionYielder() {
    if (currentLevelName.empty() || !VellAsyncManager::instance()) co_return;
    for (VellAsyncManager* loader = VellAsyncManager::instance(); loader && !loader->AllowLoadOperations();
         loader = VellAsyncManager::instance())
        co_await engine::WaitForEndOfFrame();
    if (!CreateLoadingBar()) co_return;
    // The bar goes with the old scene and clears its flag: a scene that came in before this
    // routine saw the flag ends the wait too.
    while (!VellDynamicLoadingBar::LoadCompleted() && m_bar) co_await engine::WaitForEndOfFrame();
}

// Starts the load and puts up the bar that LevelTransitionYielder then waits on. False means there
// is no bar to wait for, though the load may still be under way.
bool Vell_ScreenFader::CreateLoadingBar() {
    VellAsyncManager* loader = VellAsyncManager::instance();
    if (!loader) return false;
    loader->LoadLevelAsync(currentLevelName);
    const float w = float(engine::Screen::Width()), h = float(engine::Screen::Height());
    engine::GameObject* copy =
        pDynamicLoadingBar ? engine::Instantiate(pDynamicLoadingBar, {w * 0.5f, h * 0.2f, 1}, engine::Quaternion(1, 0, 0, 0))
                           : nullptr;
    VellDynamicLoadingBar* bar = copy ? copy->GetComponentInChildren<VellDynamicLoadingBar>() : nullptr;
    if (!bar) {
        // Nothing would show the load or let it through: let it come in unheld.
        engine::LogError("ERROR: (" + GetName() + ") Vell_ScreenFader pDynamicLoadingBar " +
                             (pDynamicLoadingBar ? "has no VellDynamicLoadingBar" : "not set"),
                         this);
        if (copy) GetWorld().Destroy(copy);
        loader->SetAllowLoadOperations(true);
        return false;
    }
    m_bar = copy;
    Vellora::VellProgressBarView* progress = bar->ProgressBar();
    Vellora::VellView* view = progress ? progress->View() : nullptr;
    // A missing view gives a zero size, which takes the warning branch below and so avoids
    // dividing by zero.
    const engine::Vector3 frame = view ? view->Frame().size() : engine::Vector3(0);
    engine::Transform& t = copy->GetTransform();
    if (frame.x <= 0 || frame.y <= 0) {
        engine::LogWarning("WARNING: (" + GetName() + ") Vell_ScreenFader the loading bar's frame has no size; its scale is kept",
                           this);
    } else {
        const engine::Vector3 s = t.GetLocalScale();
        // Makes the frame three quarters of the screen's width and a tenth of its height. On a
        // 1920-wide screen a 720-wide frame at scale 1 gets 1440 / 720 = 2.
        t.SetLocalScale({w * 0.75f / frame.x * s.x, h * 0.1f / frame.y * s.y, s.z});
    }
    bar->Init();
    return true;
}

// Loads a level without fading. WaitToTransition is held from before the load until one second
// after the wait ends, and is released even if nothing was loaded.
engine::Routine Vell_ScreenFader::LevelTransition(std::string levelName) {
    if (fading) co_return;
    currentLevelName = std::move(levelName);
    currentSpeed = speed;
    VellDynamicLoadingBar::SetWaitToTransition(true);
    const engine::Coroutine load = StartCoroutine(LevelTransitionYielder());
    co_await load;
    co_await engine::WaitForSeconds(1);
    VellDynamicLoadingBar::SetWaitToTransition(false);
}

void Vell_ScreenFader::DarkenScreen(bool dark, float newSpeed) {
    // Applies to this call only; the other fades set currentSpeed back to speed when they start.
    currentSpeed = newSpeed;
    StartCoroutine(Darken(dark));
}

engine::Routine Vell_ScreenFader::Darken(bool dark) {
    fadeDirection = dark ? 1 : -1;
    const float target = dark ? 0.5f : 0.0f;
    fading = true;
    if (!SpeedIsUsable()) {
        alpha = target;
        WriteFade();
    } else {
        while (dark ? alpha <= target : alpha >= target) {
            // The direction is 1 or -1, so one loop serves both ways. From 0 at a speed of 1,
            // darkening passes 0.5 after about half a second.
            alpha += engine::Time::DeltaTime() * float(fadeDirection) * currentSpeed;
            WriteFade();
            co_await engine::WaitForEndOfFrame();
        }
    }
    fading = false;
}

} // namespace game
