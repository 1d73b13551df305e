#pragma once
/// The once-a-game slugger offer: on one early pitch (drawn from 1 to 4) a pulsing button shows
/// from the offer of that pitch until it is thrown or the next is offered, if the slugger ad is
/// ready then. Pressing it opens a window of rolled rewards (starfruit lives, softballs, Zoom,
/// Zip) for watching the ad; a finished ad grants them and holds back interstitials for the rest
/// of the game. A canvas object of the derby scene: the derby counts pitches and closes it at
/// every throw; the ads manager reports the ad's outcome.
#include <memory>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class AudioClip;
class AudioSource;
class CanvasText;
class RectTransform;
} // namespace engine

namespace game {

class SluggerSpecial : public engine::Behaviour {
    FD_MESSAGES(SluggerSpecial)
public:
    static SluggerSpecial* instance() { return s_instance.Get(); }

    int pitchNum = 0;
    int spawnPitch = 1;
    bool sluggerSpawned = false;
    /// The window has been opened in this game, so its rewards are rolled.
    bool sluggerVisible = false;
    engine::Vector3 curScale{1, 1, 1};
    /// The button's scale over time, looped over the time of its last key.
    engine::AnimationCurve sluggerCurve;
    engine::Ref<engine::RectTransform> sluggerWindow, sluggerSprite;
    engine::Ref<engine::AudioSource> mySource;
    std::shared_ptr<engine::AudioClip> myClip;
    int minStarfruit = 0, maxStarfruit = 2;
    int minStitchy = 0, maxStitchy = 2;
    int minZoom = 0, maxZoom = 2;
    int minZip = 0, maxZip = 2;
    int curStarfruit = 0, curStitchy = 0, curZoom = 0, curZip = 0;
    engine::Ref<engine::CanvasText> stitchyNumText, starfruitNumText, zoomNumText, zipNumText;

    /// The derby offers a new pitch.
    void AddPitch();
    void PitchThrown();
    /// The slugger button's handler.
    void OpenSlugger();
    /// The window's watch button.
    void SubmitSlugger();
    /// The window's close button: only lifts the input block (content hides the window).
    void CloseSlugger();
    /// The ad finished; the ads manager has granted the Zoom and Zip rewards.
    void SluggerAdOver();
    /// Closes window and button: the ad was skipped or failed, or a pitch was thrown.
    void SluggerAdFailure();
    void ResetPitch();

    /// The pulse scale at game time `t`: 1 for a curve without keys or whose last key is at 0 or before.
    float ScaleAt(float t) const;

    void Awake() override { s_instance = this; }
    void Start() override;
    void Update() override;

private:
    void ShowButton(bool show) const;
    void ShowWindow(bool show) const;

    static inline engine::Ref<SluggerSpecial> s_instance;
    bool m_warnedNoAds = false;
};

} // namespace game
