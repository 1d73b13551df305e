/*
 * Offers the player extra items in return for watching an ad. ResetPitch picks a pitch from 1 to
 * 4, AddPitch shows the button when the count reaches it and an ad is ready, and PitchThrown hides
 * it again. Opening the offer rolls the amounts and blocks kit input; submitting passes them to
 * the ads manager. The ad's end or failure closes the window, and only the end pays out. The
 * amounts must therefore stay unchanged from opening until the ad is over.
 */
#include "game/derby/SluggerSpecial.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/canvas/CanvasText.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/derby/HRD_Manager_HomeRunDerby.h"
#include "game/store/AdsManager.h"
#include "game/store/StitchySpecial.h"
#include "game/store/StoreShared.h"

namespace game {

namespace {

/// Uniform over [min, max], both included.
int Roll(int min, int max) { return max <= min ? min : engine::Random::Range(min, max + 1); }

void Write(const engine::Ref<engine::CanvasText>& text, int n) {
    if (engine::CanvasText* t = text.Get()) t->SetText("x" + std::to_string(n));
}

} // namespace

// Senders reach these methods by the quoted names, so renaming a method is harmless but changing
// its string cuts the sender off. The table is built once, on first use.
const engine::MessageTable& SluggerSpecial::Messages() {
    static const auto table = engine::MessageTable::For<SluggerSpecial>()
                                  .On("AddPitch", &SluggerSpecial::AddPitch)
                                  .On("PitchThrown", &SluggerSpecial::PitchThrown)
                                  .On("OpenSlugger", &SluggerSpecial::OpenSlugger)
                                  .On("SubmitSlugger", &SluggerSpecial::SubmitSlugger)
                                  .On("CloseSlugger", &SluggerSpecial::CloseSlugger)
                                  .On("SluggerAdOver", &SluggerSpecial::SluggerAdOver)
                                  .On("SluggerAdFailure", &SluggerSpecial::SluggerAdFailure)
                                  .On("ResetPitch", &SluggerSpecial::ResetPitch)
                                  .Build();
    return table;
}

void SluggerSpecial::Start() {
    s_instance = this;
    ResetPitch();
}

void SluggerSpecial::ResetPitch() {
    pitchNum = 0;
    // The upper bound is excluded, so the result is 1, 2, 3 or 4. Whether the offer was already
    // made is not reset here.
    spawnPitch = engine::Random::Range(1, 5);
}

void SluggerSpecial::AddPitch() {
    // Stops at the largest value, since overflowing a signed integer is undefined.
    if (pitchNum < INT32_MAX) ++pitchNum;
    const AdsManager* ads = AdsManager::instance();
    if (!ads && !m_warnedNoAds) {
        engine::LogWarning("SluggerSpecial: no ads manager; the slugger offer stays hidden", this);
        m_warnedNoAds = true;
    }
    if (sluggerSpawned || !ads || !ads->SluggerAdReady()) {
        ShowButton(false);
        return;
    }
    // The count must match exactly. If the pitch is 3 and an ad is first ready at pitch 4, no
    // button appears until ResetPitch starts a new count.
    if (pitchNum == spawnPitch) {
        ShowButton(true);
        sluggerSpawned = true;
    }
}

void SluggerSpecial::PitchThrown() {
    if (sluggerSpawned) ShowButton(false);
}

float SluggerSpecial::ScaleAt(float t) const {
    const float length = sluggerCurve.LastKeyTime();
    // Without keys or a positive length the button keeps its normal size. The length test also
    // protects fmod, which gives NaN for a divisor of 0.
    if (sluggerCurve.KeyCount() == 0 || !(length > 0)) return 1;
    // Wraps the time so that the curve repeats: with a length of 2 s, a time of 5 s reads the
    // curve at 1 s.
    return sluggerCurve.Evaluate(std::fmod(t, length));
}

void SluggerSpecial::Update() {
    const float s = ScaleAt(engine::Time::GameTime());
    curScale = engine::Vector3(s, s, s);
    if (engine::RectTransform* button = sluggerSprite.Get()) button->GetTransform().SetLocalScale(curScale);
}

void SluggerSpecial::OpenSlugger() {
    // The amounts are rolled only while the flag is unset. Opening again after that shows the same
    // numbers, so closing the window cannot be used to roll for better ones.
    if (!sluggerVisible) {
        curStarfruit = Roll(minStarfruit, maxStarfruit);
        curStitchy = Roll(minStitchy, maxStitchy);
        curZoom = Roll(minZoom, maxZoom);
        curZip = Roll(minZip, maxZip);
        Write(starfruitNumText, curStarfruit);
        Write(stitchyNumText, curStitchy);
        Write(zoomNumText, curZoom);
        Write(zipNumText, curZip);
    }
    sluggerVisible = true;
    ShowButton(false);
    ShowWindow(true);
    // Keeps presses from reaching the kit's controls behind the window. Every way out must lift
    // the block again: CloseSlugger, SluggerAdOver and SluggerAdFailure each do.
    SetKitInputBlocked(true);
}

void SluggerSpecial::SubmitSlugger() {
    // The order here is softballs, starfruit, zoom, zip, which differs from the order of the rolls
    // above; swapped integers would still compile.
    if (AdsManager* ads = AdsManager::instance()) ads->ShowRewardedAdSlugger(curStitchy, curStarfruit, curZoom, curZip);
    else engine::LogWarning("SluggerSpecial: no ads manager to show the slugger ad", this);
}

void SluggerSpecial::CloseSlugger() { SetKitInputBlocked(false); }

void SluggerSpecial::SluggerAdOver() {
    ShowWindow(false);
    ShowButton(false);
    SetKitInputBlocked(false);
    if (engine::AudioSource* source = mySource.Get()) {
        // A clip set on this object is played; otherwise the source plays its own.
        if (myClip) source->PlayOneShot(myClip);
        else source->Play();
    }
    // Each starfruit is a separate pickup, so an amount of 3 makes three calls. The rewards are
    // independent: a missing receiver is logged and the steps after it still run.
    if (curStarfruit > 0) {
        if (HRD_Manager_HomeRunDerby* derby = HRD_Manager_HomeRunDerby::Instance())
            for (int i = 0; i < curStarfruit; ++i) derby->AddStarfruitPickup();
        else engine::LogWarning("SluggerSpecial: no derby to take the starfruit lives", this);
    }
    if (AdsManager* ads = AdsManager::instance()) ads->tempBlock = true;
    else engine::LogWarning("SluggerSpecial: no ads manager to hold back interstitials", this);
    if (StitchySpecial* stitchy = StitchySpecial::instance()) stitchy->ReceivePurchaseSilent(curStitchy);
    else engine::LogWarning("SluggerSpecial: no Stitchy special to take the softballs", this);
}

// Closes the offer just as a finished ad does, but pays nothing.
void SluggerSpecial::SluggerAdFailure() {
    ShowWindow(false);
    ShowButton(false);
    SetKitInputBlocked(false);
}

void SluggerSpecial::ShowButton(bool show) const {
    if (engine::RectTransform* button = sluggerSprite.Get()) button->GetGameObject().SetActive(show);
}

void SluggerSpecial::ShowWindow(bool show) const {
    if (engine::RectTransform* window = sluggerWindow.Get()) window->GetGameObject().SetActive(show);
}

} // namespace game
