#pragma once
/// The canvas stats screen of the menu scene the derby returns to (build index 1): the level, an
/// experience bar with its text, Power and Contact, the Zip and Zoom counts and the free skill
/// points, which two upgrade dialogues spend. The derby's results pop-up leaves the game's score
/// in `savedNewExperience`; a screen that starts with some opens in place of the main screen and
/// counts it into the profile: the bar fills in segments of 2 s, one per threshold passed, with a
/// level-up and its skill points at each. The store and the rewards refresh it through
/// `s_Instance` after a grant.
#include <cstdint>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/canvas/CanvasText.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class StatsScreenCanvasManager : public engine::Behaviour {
    FD_MESSAGES(StatsScreenCanvasManager)
public:
    /// Progress of a bar segment per second of frame time: a segment lasts 2 s.
    static constexpr float kSegmentRate = 0.5f;
    static constexpr float kCountDelay = 1.0f;

    /// The screen that woke last; reads as none once it is gone with its scene.
    static inline engine::Ref<StatsScreenCanvasManager> s_Instance;
    /// Experience earned in the last derby game, waiting to be counted by the next screen that starts.
    static inline int64_t savedNewExperience = 0;

    engine::Ref<engine::GameObject> statsScreen;
    engine::Ref<engine::GameObject> mainScreen;
    engine::Ref<engine::AudioSource> splatSource;
    engine::Ref<engine::AudioSource> backSplatSource; // held for the scene; the screen's buttons play it
    engine::Ref<engine::AudioSource> xpSource;
    engine::Ref<engine::AudioSource> levelSource;
    /// Its horizontal size is the fill, 0 to `maxWidth`.
    engine::Ref<engine::RectTransform> experienceBar;
    engine::Ref<engine::CanvasText> experienceText;
    float maxWidth = 900;
    engine::Ref<engine::GameObject> statDescriptionObject;
    engine::Ref<engine::CanvasText> statPointText;
    engine::Ref<engine::CanvasText> levelText;
    engine::Ref<engine::CanvasText> powerText;
    engine::Ref<engine::CanvasText> contactText;
    engine::Ref<engine::CanvasText> zoomText;
    engine::Ref<engine::CanvasText> zipText;
    /// The pulse runs; cleared when it ends, so points granted later pulse again.
    bool pulsing = false;
    std::vector<engine::Ref<engine::RectTransform>> statButtons;
    /// 0 and 1: the pair shown with the upgrade question; 2: the single button shown with a notice.
    std::vector<engine::Ref<engine::GameObject>> powerDialogueButtons;
    std::vector<engine::Ref<engine::GameObject>> contactDialogueButtons;
    engine::Ref<engine::CanvasText> powerDialogueText;
    engine::Ref<engine::CanvasText> contactDialogueText;

    /// Every text, the bar and the skill-point display from the profile.
    void CheckStats();
    /// Counts `newExperience` into the profile with the animated bar.
    engine::Routine ExperienceBarRoutine(int64_t newExperience);
    /// The free skill points or the description, and the pulse while points are free.
    void CheckForSkillPoints();
    engine::Routine PulseStatButtons();
    void AddPowerPopup();
    void AddContactPopup();
    /// Spend one skill point (refused quietly without one or at the rating's top).
    void AddPower();
    void AddContact();

    float BarWidth() const;
    /// A count is under way.
    bool IsCounting() const { return m_count && !m_count.IsDone(); }

    void Awake() override;
    void Start() override;

private:
    void SetBarWidth(float width);
    static void FillDialogue(const std::vector<engine::Ref<engine::GameObject>>& buttons, engine::CanvasText* text,
                             int rating, int top, const char* question);

    engine::Coroutine m_count;
};

} // namespace game
