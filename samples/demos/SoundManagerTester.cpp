/*
 * Plays sounds from buttons and steps the music through its fades, with sr as the shared state.
 * MusicCaption and PressMusicButton make the same tests in the same order, so a caption tells what
 * its press does; change them together.
 */
#include "samples/demos/SoundManagerTester.h"

#include "engine/gui/Gui.h"
#include "framework/core/Vell_SoundManager.h"

namespace samples {

using Vellora::Vell_SoundManager;

void SoundManagerTester::Start() { Vell_SoundManager::SetSourceObject(kSourceChannel, go.Get()); }

std::string SoundManagerTester::MusicCaption() const {
    if (!sr) return "Fade In Music";
    if (!sr->isPlaying()) return {};
    return sr->volume() == kHalfVolume ? "Fade Volume Out" : "Fade Volume to Half";
}

void SoundManagerTester::PressMusicButton() {
    if (!sr) {
        sr = Vell_SoundManager::PlayAudioClip(kMusic, 0);
        // If no reference came back, sr stays empty and the next press tries again.
        if (sr) sr->FadeIn(kFadeTime);
    } else if (!sr->isPlaying()) {
        return;
    } else if (sr->volume() == kHalfVolume) {
        sr->FadeOut(kFadeTime, true);
        // Letting go of the reference brings back "Fade In Music".
        sr.reset();
    } else {
        sr->Fade(kFadeTime, kHalfVolume);
    }
}

void SoundManagerTester::OnGUI() {
    for (const char* name : kSounds)
        if (engine::GuiLayout::Button(name)) Vell_SoundManager::PlayAudioClip(name);
    const std::string music = MusicCaption();
    if (!music.empty() && engine::GuiLayout::Button(music)) PressMusicButton();
}

} // namespace samples
