/*
 * Steps through a list of page objects by switching one off and the next on, with currentPage as
 * the shared state. Show resets that index and marks the pages as shown, which Hide reads to tell
 * a cancel from a close at a scene's start. Both ways out run Hide before the ended event, so its
 * handlers find the pages already closed. Reaching kHaloPage starts a coroutine that repeats the
 * hand's swipe until currentPage moves on.
 */
#include "game/derby/TutorialManager.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/core/VellAnalyticsManager.h"
#include "framework/core/Vell_SoundManager.h"

namespace game {

using Vellora::VellAnalyticsManager;
using Vellora::Vell_SoundManager;

namespace {
constexpr const char* kMusic = "GamePlay Music1";
constexpr const char* kClick = "SFX MenuClick";
constexpr int kExpectedPages = 5;
} // namespace

const engine::MessageTable& TutorialManager::Messages() {
    // What the pages' next and exit buttons reach by name.
    static const auto table = engine::MessageTable::For<TutorialManager>()
                                  .On("NextButtonPressed", &TutorialManager::NextButtonPressed)
                                  .On("ExitButtonPressed", &TutorialManager::ExitButtonPressed)
                                  .Build();
    return table;
}

void TutorialManager::WarnOfMissingParts() {
    if (m_warned) return;
    m_warned = true;
    std::string missing;
    auto note = [&missing](bool present, const std::string& what) {
        if (!present) missing += (missing.empty() ? "" : ", ") + what;
    };
    // Empty slots don't count: six entries with two of them empty give 4, which is reported as
    // lacking five pages.
    const long pages = std::count_if(TutorialPages.begin(), TutorialPages.end(), [](const auto& p) { return bool(p); });
    note(pages >= kExpectedPages && TutorialPages.size() >= size_t(kExpectedPages), "five pages");
    note(bool(halo), "halo");
    note(Face(0) && Face(1), "both apple faces");
    note(bool(TouchRing), "TouchRing");
    note(bool(HandSprite), "HandSprite");
    note(GetTransform().GetParent() != nullptr, "a parent to move");
    if (missing.empty()) return;
    engine::LogWarning("WARNING: (" + GetName() + ") instruction pages without " + missing + "; what needs them is skipped",
                       this);
}

void TutorialManager::SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}

// Null for an index past the list as well as for an empty slot, so callers test the result.
engine::GameObject* TutorialManager::Face(size_t i) const { return i < appleFaces.size() ? appleFaces[i].Get() : nullptr; }

void TutorialManager::Show() {
    WarnOfMissingParts();
    GetGameObject().SetActive(true);
    currentPage = 0; // the page shown and the index agree
    m_shown = true;
    // Every other page is switched off too, including one left open by an earlier exit.
    for (size_t i = 0; i < TutorialPages.size(); ++i) SetActive(TutorialPages[i], i == 0);
    if (engine::Transform* parent = GetTransform().GetParent()) parent->SetPosition(engine::Vector3(0));
    if (!Vell_SoundManager::IsPlayingTrack(kMusic)) Vell_SoundManager::PlayAudioClip(kMusic);
}

void TutorialManager::Hide() {
    // Written on every hide, so an early exit or a close at a scene's start counts as finished
    // too.
    engine::SecurePrefs::SetInt("TutorialFinished", 1);
    if (engine::Transform* parent = GetTransform().GetParent()) parent->SetPosition(kHiddenAt);
    // Only pages that were open can be left early; hiding them at a scene's start is no cancel.
    if (m_shown && currentPage != int(TutorialPages.size()) && VellAnalyticsManager::IsInit())
        VellAnalyticsManager::LogEvent("gp_TutorialCancel");
    m_shown = false;
    GetGameObject().SetActive(false);
    currentPage = 0;
}

void TutorialManager::NextButtonPressed() {
    Vell_SoundManager::PlayAudioClip(kClick);
    if (currentPage >= 0 && size_t(currentPage) < TutorialPages.size()) SetActive(TutorialPages[size_t(currentPage)], false);
    ++currentPage;
    if (currentPage >= int(TutorialPages.size())) {
        // An index equal to the page count tells Hide that the pages were completed, so it logs no
        // cancel. With five pages, a press on index 4 makes it 5, logs the completion, and Hide
        // then sets it back to 0.
        currentPage = int(TutorialPages.size());
        if (VellAnalyticsManager::IsInit()) VellAnalyticsManager::LogEvent("gp_TutorialComplete");
        Hide();
        OnInstructionCardsEnded();
        return;
    }
    SetActive(TutorialPages[size_t(currentPage)], true);
    if (currentPage == kHaloPage) {
        SetActive(halo, false);
        SetActive(TouchRing, false);
        StartCoroutine(HaloRoutine());
    }
}

void TutorialManager::ExitButtonPressed() {
    Vell_SoundManager::PlayAudioClip(kClick);
    Hide();
    OnInstructionCardsEnded();
}

void TutorialManager::OnInstructionCardsEnded() {
    if (InstructionCardsEnded.HasHandlers()) InstructionCardsEnded.Raise();
}

// A round takes about two seconds: half with the ring at the start, one for the swipe, half with
// the result. The page is tested only at the start of a round and before the halo, so leaving in
// mid-swipe lets the round run out without showing the halo.
engine::Routine TutorialManager::HaloRoutine() {
    while (currentPage == kHaloPage) {
        if (HandSprite) HandSprite->GetTransform().SetLocalPosition(StartPosition);
        SetActive(TouchRing, true);
        co_await engine::WaitForSeconds(0.5f);

        float t = 0;
        co_await engine::WaitForEndOfFrame();
        for (;;) {
            // Seconds since the swipe began, capped at 1 so that the last step puts the hand
            // exactly on EndPosition; frames of 0.4 s give 0.4, 0.8, 1.
            t = std::min(t + engine::Time::DeltaTime(), 1.0f);
            if (HandSprite) HandSprite->GetTransform().SetLocalPosition(engine::math::Lerp(StartPosition, EndPosition, t));
            if (t >= 1) break;
            co_await engine::WaitForEndOfFrame();
        }

        if (currentPage == kHaloPage) {
            SetActive(halo, true);
            if (engine::GameObject* face = Face(0)) face->SetActive(false);
            if (engine::GameObject* face = Face(1)) face->SetActive(true);
        }
        co_await engine::WaitForSeconds(0.5f);
        // Runs even when the page was left meanwhile, so the next visit starts with the normal
        // face.
        SetActive(halo, false);
        if (engine::GameObject* face = Face(1)) face->SetActive(false);
        if (engine::GameObject* face = Face(0)) face->SetActive(true);
        SetActive(TouchRing, false);
    }
}

} // namespace game
