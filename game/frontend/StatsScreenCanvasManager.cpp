/*
 * Draws the player's profile on the stats screen and animates newly earned experience into it.
 * `Start` chooses between the plain display and the count, and `CheckStats` redraws everything
 * from the profile, before a count, after it and after each upgrade. The count and the button
 * pulse are coroutines that run across frames. The pulse is started from `CheckForSkillPoints` and
 * guarded by `pulsing`, so the repeated redraws do not start a second one.
 */
#include "game/frontend/StatsScreenCanvasManager.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/core/VellAnalyticsManager.h"
#include "game/frontend/FrontendShared.h"
#include "game/profile/Player.h"

namespace game {

using Vellora::VellAnalyticsManager;

namespace {

// Scene references are optional here: an unassigned text is skipped, and `Play` treats sounds the
// same way.
void SetText(engine::CanvasText* text, std::string value) {
    if (text) text->SetText(std::move(value));
}

void Play(engine::AudioSource* source) {
    if (source) source->Play();
}

} // namespace

const engine::MessageTable& StatsScreenCanvasManager::Messages() {
    using M = StatsScreenCanvasManager;
    static const auto table = engine::MessageTable::For<M>()
                                  .On("CheckStats", &M::CheckStats)
                                  .On("AddPowerPopup", &M::AddPowerPopup)
                                  .On("AddContactPopup", &M::AddContactPopup)
                                  .On("AddPower", &M::AddPower)
                                  .On("AddContact", &M::AddContact)
                                  .Build();
    return table;
}

void StatsScreenCanvasManager::Awake() { s_Instance = this; }

void StatsScreenCanvasManager::Start() {
    if (savedNewExperience <= 0) {
        CheckStats();
        Activate(statsScreen.Get(), false);
    } else {
        Activate(statsScreen.Get(), true);
        Activate(mainScreen.Get(), false);
        // Draws the old experience first, because the count takes its starting width from the bar
        // as it stands.
        CheckStats();
        // At the top level the earned experience is dropped.
        if (Player::CurrentLevel() < Player::MaxLevel())
            m_count = StartCoroutine(ExperienceBarRoutine(savedNewExperience));
    }
    // Cleared on both paths, so the next screen that starts does not count the same experience
    // again. The routine already has its own copy.
    savedNewExperience = 0;
}

float StatsScreenCanvasManager::BarWidth() const {
    const engine::RectTransform* bar = experienceBar.Get();
    return bar ? bar->GetSize().x : 0.0f;
}

void StatsScreenCanvasManager::SetBarWidth(float width) {
    if (engine::RectTransform* bar = experienceBar.Get()) bar->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, width);
}

void StatsScreenCanvasManager::CheckStats() {
    CheckForSkillPoints();
    const int64_t experience = Player::CurrentExperience();
    const int64_t threshold = Player::ExperienceToNextLevel();
    if (Player::CurrentLevel() < Player::MaxLevel()) {
        // The fill is the share of the threshold reached: 300 of 1200 with a `maxWidth` of 900
        // gives a width of 225. At the top level the bar is simply full and has no text.
        SetBarWidth(maxWidth * (float(experience) / float(threshold)));
        SetText(experienceText.Get(), ExperienceText(experience, threshold));
    } else {
        SetBarWidth(maxWidth);
        SetText(experienceText.Get(), "");
    }
    // Levels are stored from 0 and shown from 1.
    SetText(levelText.Get(), std::to_string(Player::CurrentLevel() + 1));
    SetText(contactText.Get(), std::to_string(Player::ContactRating()));
    SetText(powerText.Get(), std::to_string(Player::Power()));
    SetText(zipText.Get(), std::to_string(Player::Zip()));
    SetText(zoomText.Get(), std::to_string(Player::Zoom()));
}

void StatsScreenCanvasManager::CheckForSkillPoints() {
    engine::CanvasText* points = statPointText.Get();
    engine::GameObject* description = statDescriptionObject.Get();
    if (!points || !description) return;
    if (Player::SkillPoints() > 0) {
        description->SetActive(false);
        points->GetGameObject().SetActive(true);
        points->SetText(std::to_string(Player::SkillPoints()) + " STAT POINTS AVAILABLE");
        // A screen out of the scene's running tree cannot host the pulse; it starts once active.
        if (!pulsing && GetGameObject().IsActiveInHierarchy()) {
            // Set before the routine starts, because the routine ends as soon as it finds
            // `pulsing` false.
            pulsing = true;
            StartCoroutine(PulseStatButtons());
        }
    } else {
        description->SetActive(true);
        points->GetGameObject().SetActive(false);
    }
}

engine::Routine StatsScreenCanvasManager::ExperienceBarRoutine(int64_t newExperience) {
    // The whole amount goes into the profile at once, before the wait: a screen left in its first
    // second must not lose it (the saved value is already spent). The bar only shows it.
    int64_t oldEXP = Player::CurrentExperience();
    Player::SetCurrentExperience(oldEXP + newExperience);
    UnfinishedCount unfinished;
    co_await engine::WaitForSeconds(kCountDelay);
    Play(xpSource.Get());
    for (;;) {
        if (newExperience <= 0) break;
        const int64_t threshold = Player::ExperienceToNextLevel();
        const bool passes = CountPassesThreshold();
        const float start = BarWidth();
        // A segment that passes the threshold fills the whole bar; the last one stops at the share
        // the profile's experience has reached.
        const float end = passes ? maxWidth
                                 : engine::Mathf::Clamp01(float(Player::CurrentExperience()) / float(threshold)) * maxWidth;
        // The experience this segment counts through, starting at `oldEXP`. With 800 stored, 500
        // earned and a threshold of 1000, the first segment covers 1000 - 800 = 200. The level-up
        // then leaves 1300 - 1000 = 300, so a next segment that passes no threshold covers 300 - 0
        // = 300.
        const int64_t xpThisBar = (passes ? threshold : Player::CurrentExperience()) - oldEXP;
        engine::Log(FloatText(start) + ", " + FloatText(end), this);
        float t = 0;
        while (t < 1) {
            // Text and bar advance together once per frame from the same `t`, so the number and
            // the fill stay matched.
            co_await engine::WaitForEndOfFrame();
            t += engine::Time::DeltaTime() * kSegmentRate;
            SetText(experienceText.Get(), ExperienceText(oldEXP + RoundHalfEven(t * float(xpThisBar)), threshold));
            SetBarWidth(engine::Mathf::Lerp(start, end, t));
        }
        // No level-up is due, so this was the last segment; zero makes the check at the top of the
        // loop end the count.
        if (!CountPassesThreshold()) {
            newExperience = 0;
            continue;
        }
        // The threshold is subtracted before the level is raised, so the amount removed is the one
        // for the level just completed. What remains carries over into the next segment.
        Player::SetCurrentExperience(Player::CurrentExperience() - Player::ExperienceToNextLevel());
        Player::SetCurrentLevel(Player::CurrentLevel() + 1);
        Player::AddSkillPoints(Player::SkillPointsPerLevel());
        // The next segment begins at zero, to match the bar that is emptied below.
        oldEXP = 0;
        // Runs after the points are added, so the display shows them and the pulse can start while
        // the count goes on.
        CheckForSkillPoints();
        Play(levelSource.Get());
        VellAnalyticsManager::LogEventWithParameters("m_Stats_LevelUp",
                                                     {{"Level", std::to_string(Player::CurrentLevel() + 1)}});
        SetText(levelText.Get(), std::to_string(Player::CurrentLevel() + 1));
        SetBarWidth(0);
        // Reaching the top level ends the count even if experience is left over. The remainder
        // stays in the profile, and the closing `CheckStats` shows a full bar without text.
        if (Player::CurrentLevel() == Player::MaxLevel()) newExperience = 0;
    }
    if (engine::AudioSource* xp = xpSource.Get()) xp->Stop();
    CheckStats();
    unfinished.Finish();
}

engine::Routine StatsScreenCanvasManager::PulseStatButtons() {
    float value = 0;
    for (;;) {
        // Checked every frame, so spending the last point ends the pulse by itself. The scale is
        // reset first, or the buttons could stay enlarged.
        if (!pulsing || Player::SkillPoints() <= 0) {
            for (const auto& button : statButtons)
                if (button) button->GetTransform().SetLocalScale({1, 1, 1});
            pulsing = false;
            co_return;
        }
        value = std::fmod(value + engine::Time::DeltaTime(), 4.0f);
        // One cycle lasts 4 s: the scale grows from 1 to 1.2 in the first second, shrinks back in
        // the next and rests for two. At 0.5 s and again at 1.5 s it is 1.1.
        const float scale = value < 1 ? 1 + 0.2f * value : value < 2 ? 1.2f - 0.2f * (value - 1) : 1.0f;
        for (const auto& button : statButtons)
            if (button) button->GetTransform().SetLocalScale({scale, scale, scale});
        co_await engine::WaitForNextFrame();
    }
}

void StatsScreenCanvasManager::FillDialogue(const std::vector<engine::Ref<engine::GameObject>>& buttons,
                                            engine::CanvasText* text, int rating, int top, const char* question) {
    // All buttons are hidden first, so none stays from an earlier opening with a different
    // outcome.
    for (const auto& button : buttons) Activate(button.Get(), false);
    auto show = [&](size_t i) {
        // A list with fewer buttons than expected just shows fewer.
        if (i < buttons.size()) Activate(buttons[i].Get(), true);
    };
    // The maximum is tested before the points, so a full rating gets its own notice even when
    // points are free.
    if (rating >= top) {
        SetText(text, "THIS STAT HAS ALREADY BEEN MAXED OUT.");
        show(2);
    } else if (Player::SkillPoints() > 0) {
        SetText(text, question);
        show(0);
        show(1);
    } else {
        SetText(text, "YOU HAVE NO AVAILABLE SKILL POINTS. PLAY THE GAME TO EARN MORE.");
        show(2);
    }
}

void StatsScreenCanvasManager::AddPowerPopup() {
    Play(splatSource.Get());
    FillDialogue(powerDialogueButtons, powerDialogueText.Get(), Player::Power(), Player::MaxPower(), "UPGRADE\nPOWER?");
}

void StatsScreenCanvasManager::AddContactPopup() {
    Play(splatSource.Get());
    FillDialogue(contactDialogueButtons, contactDialogueText.Get(), Player::ContactRating(), Player::MaxContact(),
                 "UPGRADE\nCONTACT?");
}

void StatsScreenCanvasManager::AddPower() {
    Player::AddPower();
    if (VellAnalyticsManager::IsInit())
        VellAnalyticsManager::LogEventWithParameters("m_Stats_IncreasePower", {{"NewPowerLevel", std::to_string(Player::Power())}});
    // A full redraw is needed because an upgrade changes both the rating and the free points.
    CheckStats();
}

void StatsScreenCanvasManager::AddContact() {
    Player::AddContactRating();
    if (VellAnalyticsManager::IsInit())
        VellAnalyticsManager::LogEventWithParameters("m_Stats_IncreaseContact",
                                                     {{"NewContactLevel", std::to_string(Player::ContactRating())}});
    CheckStats();
}

} // namespace game
