// The commentator and the fruit's voice lines, the hint messages and the on-screen texts.
#include <cctype>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/kit/KitButton.h"
#include "engine/kit/PackedSprite.h"
#include "engine/kit/SpriteText.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Instantiate.h"
#include "framework/core/VellAnalyticsManager.h"
#include "framework/core/Vell_SoundManager.h"
#include "game/derby/Bat.h"
#include "game/derby/HRD_Manager_HomeRunDerby.h"
#include "game/derby/NumberFormat.h"
#include "game/derby/Pitch.h"
#include "game/derby/fruit/Ball_Hit.h"
#include "game/derby/fruit/Fruit.h"
#include "game/derby/fruit/ManagerFruit.h"

namespace game {

namespace {
// PlaySpriteWithAudio tests this tag when a line ends: a sprite that carries it is left in the
// pose of the batted fruit, while another sprite is stopped and cleared.
constexpr const char* kBattedFruitTag = "HRD_Ball_Hit";

// Works on its own copy, byte by byte. The cast matters because toupper is undefined for a
// negative char, which is what a byte above 127 is where char is signed.
std::string Upper(std::string text) {
    for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// An empty reference is skipped, so the refresh methods below can set their texts without testing
// each one first.
void SetText(const engine::Ref<engine::SpriteText>& text, const std::string& value) {
    if (engine::SpriteText* t = text.Get()) t->SetText(value);
}
} // namespace

// ---- voice lines ---------------------------------------------------------------------------------

void HRD_Manager_HomeRunDerby::PlayZestleAnimation(std::string animationName, float duration) {
    if (ManagerFruit::Exists()) StartCoroutine(PlayZestleAnimationScript(std::move(animationName), duration));
}

// Nothing here ends the animation; it runs until another call replaces or stops it. The overload
// with a duration goes through a coroutine for that reason.
void HRD_Manager_HomeRunDerby::PlayZestleAnimation(std::string animationName) {
    if (!ManagerFruit::Exists()) return;
    if (engine::PackedSprite* sprite = Sprite_Zestle_Commentator.Get()) sprite->PlayAnim(animationName);
}

engine::Routine HRD_Manager_HomeRunDerby::PlayZestleAnimationScript(std::string animationName, float duration) {
    engine::Ref<engine::PackedSprite> sprite = Sprite_Zestle_Commentator;
    if (!sprite) co_return;
    sprite->PlayAnim(animationName);
    // The sprite may be destroyed during this wait, so it is tested again afterwards.
    co_await engine::WaitForSeconds(duration);
    // A newer animation is left alone.
    if (sprite && sprite->GetCurrentAnimation() == animationName) sprite->StopAnim();
}

// One animation with a share of 1.0 covers the whole clip: with a 3 s line it is held for 3 s.
void HRD_Manager_HomeRunDerby::PlayZestleAudio(std::string animationName, std::string audioName) {
    std::vector<std::string> names(1, std::move(animationName));
    StartCoroutine(PlayZestleWithAudio(std::move(names), std::vector<float>(1, 1.0f), std::move(audioName)));
}

void HRD_Manager_HomeRunDerby::PlayZestleAudio(std::vector<std::string> animationNames, std::vector<float> percentages,
                                               std::string audioName) {
    StartCoroutine(PlayZestleWithAudio(std::move(animationNames), std::move(percentages), std::move(audioName)));
}

// The form to co_await: it wraps the single names into lists, starts the list version and comes
// back when that has ended. PlayZestleAudio starts the same work without waiting for it.
engine::Routine HRD_Manager_HomeRunDerby::PlayZestleWithAudio(std::string animationName, std::string audioName) {
    std::vector<std::string> names(1, std::move(animationName));
    std::vector<float> shares(1, 1.0f);
    const engine::Coroutine line = StartCoroutine(PlayZestleWithAudio(std::move(names), std::move(shares), std::move(audioName)));
    co_await line;
}

// Turns keys into real names before anything plays: the Zestle entry of ManagerFruit supplies the
// sound event and the animation names. PlaySpriteWithAudio takes names as they are, so this step
// must come first.
engine::Routine HRD_Manager_HomeRunDerby::PlayZestleWithAudio(std::vector<std::string> animationNames,
                                                              std::vector<float> percentages, std::string audioName) {
    if (!ManagerFruit::Exists()) co_return;
    const std::shared_ptr<Fruit> zestle = ManagerFruit::GetFruit(FRUIT::Zestle);
    if (!zestle) co_return; // the catalogue said why
    const std::string soundEvent = zestle->Sound(audioName);
    for (std::string& name : animationNames) name = zestle->Animation(name);
    const engine::Coroutine line =
        StartCoroutine(PlaySpriteWithAudio(Sprite_Zestle_Commentator, std::move(animationNames), std::move(percentages), soundEvent));
    co_await line;
}

// The raw pointer is wrapped in a Ref because the coroutine outlives this call and has to notice
// when the sprite is gone.
void HRD_Manager_HomeRunDerby::PlaySpriteAudio(engine::PackedSprite* sprite, std::string animationName,
                                               std::string audioName) {
    StartCoroutine(PlaySpriteWithAudio(engine::Ref<engine::PackedSprite>(sprite), std::move(animationName), std::move(audioName)));
}

void HRD_Manager_HomeRunDerby::PlaySpriteAudio(engine::PackedSprite* sprite, std::vector<std::string> animationNames,
                                               std::vector<float> percentages, std::string audioName) {
    StartCoroutine(PlaySpriteWithAudio(engine::Ref<engine::PackedSprite>(sprite), std::move(animationNames),
                                       std::move(percentages), std::move(audioName)));
}

engine::Routine HRD_Manager_HomeRunDerby::PlaySpriteWithAudio(engine::Ref<engine::PackedSprite> sprite,
                                                              std::string animationName, std::string audioName) {
    std::vector<std::string> names(1, std::move(animationName));
    std::vector<float> shares(1, 1.0f);
    const engine::Coroutine line =
        StartCoroutine(PlaySpriteWithAudio(std::move(sprite), std::move(names), std::move(shares), std::move(audioName)));
    co_await line;
}

// The tests run from three statuses down to one, since an earlier single test would hide the
// combinations. Sliced and burned gives "SlicedBurned"; burned alone shares "Bruised" with bruised
// alone. With none of the three the result is null, and the caller clears the sprite.
const char* HRD_Manager_HomeRunDerby::BattedFruitPose(BALLSTATUS status) {
    const bool sliced = HasStatus(status, BALLSTATUS::SLICED);
    const bool burned = HasStatus(status, BALLSTATUS::BURNED);
    const bool bruised = HasStatus(status, BALLSTATUS::BRUISED);
    if (sliced && burned && bruised) return "SlicedBurnedBruised";
    if (sliced && bruised) return "SlicedBruised";
    if (sliced && burned) return "SlicedBurned";
    if (burned && bruised) return "BurnedBruised";
    if (sliced) return "Scream";
    if (burned || bruised) return "Bruised";
    return nullptr;
}

engine::Routine HRD_Manager_HomeRunDerby::PlaySpriteWithAudio(engine::Ref<engine::PackedSprite> sprite,
                                                              std::vector<std::string> animationNames,
                                                              std::vector<float> percentages, std::string audioName) {
    // A line on a disabled channel still comes back, silent, and times its animations.
    std::optional<Vellora::Vell_SoundReference> line = Vellora::Vell_SoundManager::PlayAudioClip(audioName);
    // Without a line there is nothing to time the animations by, so they are passed over and the
    // sprite goes straight to its closing state.
    if (line) {
        // The shares are fractions of this length. A 4 s line with shares 0.25 and 0.75 shows the
        // first animation for 1 s and the second for 3 s.
        const float length = line->length();
        for (std::size_t i = 0; i < animationNames.size(); ++i) {
            // _skipPressed stays set until SetUpNextPitch clears it, so a line that starts after a
            // skip is stopped before its first animation.
            if (_skipPressed) {
                line->Stop();
                break;
            }
            if (engine::PackedSprite* s = sprite.Get()) s->PlayAnim(animationNames[i]);
            // An animation without a share gets 0: it is started and then replaced by the next one
            // in the same frame.
            const float share = i < percentages.size() ? percentages[i] : 0.0f;
            const float began = engine::Time::GameTime();
            bool skipped = false;
            while (engine::Time::GameTime() - began < length * share) {
                // The skip flag is looked at once per frame, so a skip cuts the line within a
                // frame instead of at the end of the current animation.
                co_await engine::WaitForEndOfFrame();
                if (_skipPressed) {
                    line->Stop();
                    skipped = true;
                    break;
                }
            }
            if (skipped) break;
        }
    }
    // Reached after a full line, after a skip and when no line could be played. The reference is
    // resolved afresh because the sprite may have gone during the waits.
    engine::PackedSprite* s = sprite.Get();
    if (!s) co_return;
    if (!s->GetGameObject().CompareTag(kBattedFruitTag)) {
        s->StopAnim();
        s->ClearAnim();
        co_return;
    }
    // The batted fruit's own sprite ends on what happened to the fruit.
    const Ball_Hit* fruit = _ball_Hit.Get();
    if (!fruit) co_return;
    // The status is read now, not when the line began, so whatever happened to the fruit while it
    // was speaking is included.
    if (const char* pose = BattedFruitPose(fruit->BallStatus())) {
        s->PlayAnim(pose);
    } else {
        s->StopAnim();
        s->ClearAnim();
    }
}

// ---- hint messages -----------------------------------------------------------------------------------

void HRD_Manager_HomeRunDerby::ShowMessage(const std::string& message, const std::string& type) {
    if (messageInstance) return; // one at a time
    if (!pMessageTemplate) {
        // Nothing could close it: it must never hold the pitch loop.
        engine::LogWarning("WARNING: (" + GetName() + ") no message template; the message \"" + message + "\" is not shown", this);
        return;
    }
    // The pause and skip buttons give way to the message; HideMessage and the failure branch below
    // bring both back.
    if (Button_Pause) Button_Pause->GetGameObject().SetActive(false);
    ShowSkipButton(false);
    engine::GameObject* copy = engine::Instantiate(pMessageTemplate, engine::Vector3(0), engine::Quaternion(1, 0, 0, 0));
    messageInstance = copy;
    _contextualHelpShowing = true;
    engine::Transform& t = copy->GetTransform();
    // Looks at direct children by name. The type selects which help picture is switched on; with a
    // type other than "Power" or "Angle" just the text is filled in.
    for (int i = 0; i < t.GetChildCount(); ++i) {
        engine::GameObject& child = t.GetChild(i)->GetGameObject();
        const std::string& name = child.GetName();
        if (name == "Text") {
            if (auto* text = child.GetComponent<engine::SpriteText>()) text->SetText(Upper(message));
        } else if (name == "PowerHelpSprite" && type == "Power") {
            if (auto* renderer = child.GetComponent<engine::Renderer>()) renderer->SetEnabled(true);
        } else if (name == "AngleHelpSprite" && type == "Angle") {
            if (auto* renderer = child.GetComponent<engine::Renderer>()) renderer->SetEnabled(true);
        }
    }
    engine::KitButton* button = copy->GetComponentInChildren<engine::KitButton>(true);
    if (!button) {
        engine::LogWarning("WARNING: (" + GetName() + ") the message template has no button; the message \"" + message +
                               "\" is not shown",
                           this);
        // Shown without a way to close it, it would hold the pitch loop for good.
        if (Button_Pause) Button_Pause->GetGameObject().SetActive(true);
        ShowSkipButton(true);
        // The copy is removed at once and the state set above is undone step by step, so that a
        // later ShowMessage is not refused by a leftover instance.
        GetWorld().DestroyImmediate(copy);
        messageInstance.Reset();
        _contextualHelpShowing = false;
        return;
    }
    // The button calls back by name: the string has to match HideMessageButtonPressed, so rename
    // the two together.
    button->target = &GetGameObject();
    button->method = "HideMessageButtonPressed";
    // Set last, once the message can be closed. HomeRunMiniGame offers no pitch while this is
    // true, and HideMessage clears it.
    PopupShowing = true;
}

// Does nothing when no message is up, so a repeated call changes no button or counter.
void HRD_Manager_HomeRunDerby::HideMessage() {
    engine::GameObject* copy = messageInstance.Get();
    if (!copy) return;
    if (Button_Pause) Button_Pause->GetGameObject().SetActive(true);
    ShowSkipButton(true);
    // More than 2 is the same limit as the 3 or more in HomeRunMiniGame. Both counters go
    // together: with power at 3 and contact at 1 both become 0. Otherwise the loop would bring up
    // the same hint again instead of a pitch.
    if (_badContactCount > 2 || _badPowerCount > 2) _badContactCount = _badPowerCount = 0;
    PopupShowing = false;
    GetWorld().Destroy(copy);
    // Emptied here rather than left to the destruction of the copy, so a new message can be shown
    // right away.
    messageInstance.Reset();
    _contextualHelpShowing = false;
}

void HRD_Manager_HomeRunDerby::HideMessageButtonPressed() {
    HideMessage();
    if (Vellora::VellAnalyticsManager::IsInit()) Vellora::VellAnalyticsManager::LogEvent("gp_ContextHelp_Cancel");
}

// ---- on-screen texts ------------------------------------------------------------------------------------
// Debug read-outs: a scene may leave any of them out.

void HRD_Manager_HomeRunDerby::RefreshBatSpeedText() {
    SetText(Text_BatSpeed, "BATSPEED: " + FormatWhole(_batSpeed));
    SetText(Text_BatForce, "BATFORCE: " + FormatStandard(_batForce));
}

void HRD_Manager_HomeRunDerby::RefreshHitAngle() { SetText(Text_HitAngle, "HITANGLE: " + FormatTwoDecimals(_hitAngleDegrees2)); }

void HRD_Manager_HomeRunDerby::RefreshPlayerRatings() {
    const Bat* b = _bat.Get();
    // Without a bat the texts keep their last values.
    if (!b) return;
    SetText(Text_BatPower, "BAT POWER: " + FormatStandard(b->BatPower()) + " / " + FormatStandard(b->MaxBatPower));
    SetText(Text_ContactRating,
            "CONTACT: " + FormatStandard(b->ContactRating()) + " / " + FormatStandard(b->MaxContactRating));
}

void HRD_Manager_HomeRunDerby::RefreshPitchDebug() {
    const Pitch* pitch = _currentPitch.Get();
    // The ease type is dereferenced below, so it must be set. A duration of 0 means no pitch has
    // been timed yet; SpawnPitch fills in both before it calls this.
    if (!pitch || !_currentPitchEaseType || _currentPitchDuration == 0) return;
    SetText(Text_PitchPath, "P.PATH: " + Upper(pitch->Name));
    SetText(Text_PitchBehavior, "P.BEHAV: " + Upper(EaseName(*_currentPitchEaseType)));
    SetText(Text_PitchSpeed, "P.TIME: " + FormatStandard(_currentPitchDuration));
    SetText(Text_Difficulty, "DIFFICULTY: " + std::to_string(Difficulty));
}

} // namespace game
