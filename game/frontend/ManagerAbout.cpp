/*
 * Shows one of three about tabs at a time and opens outside pages from their buttons. Button
 * messages arrive by name through the table in `Messages`; tab presses end in `SelectTab` and link
 * presses in `OpenLink`. `Show` and `Hide` also start and stop the pulse of the sibling title's
 * button, so they belong in pairs.
 */
#include "game/frontend/ManagerAbout.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/services/LinkOpenerSystem.h"
#include "framework/core/VellAnalyticsManager.h"
#include "game/frontend/FrontendShared.h"

namespace game {

using Vellora::VellAnalyticsManager;

// The strings are the names by which the messages are found, so renaming a method leaves its
// string to be kept in step with whatever sends it. The table is a function-local static, built on
// the first call and shared by all instances.
const engine::MessageTable& ManagerAbout::Messages() {
    using M = ManagerAbout;
    static const auto table = engine::MessageTable::For<M>()
                                  .On("QXTabButtonPressed", &M::QXTabButtonPressed)
                                  .On("NorvastTabButtonPressed", &M::NorvastTabButtonPressed)
                                  .On("TessavaneTabButtonPressed", &M::TessavaneTabButtonPressed)
                                  .On("NorvastFacebookButtonPressed", &M::NorvastFacebookButtonPressed)
                                  .On("NorvastTwitterButtonPressed", &M::NorvastTwitterButtonPressed)
                                  .On("NorvastYoutubeButtonPressed", &M::NorvastYoutubeButtonPressed)
                                  .On("NorvastWebsiteButtonPressed", &M::NorvastWebsiteButtonPressed)
                                  .On("NorvastArtistButtonPressed", &M::NorvastArtistButtonPressed)
                                  .On("SkilletmashButtonPressed", &M::SkilletmashButtonPressed)
                                  .On("QXFacebookButtonPressed", &M::QXFacebookButtonPressed)
                                  .On("QXTwitterButtonPressed", &M::QXTwitterButtonPressed)
                                  .On("QXYoutubeButtonPressed", &M::QXYoutubeButtonPressed)
                                  .On("QXInstagramButtonPressed", &M::QXInstagramButtonPressed)
                                  .On("QXVineButtonPressed", &M::QXVineButtonPressed)
                                  .On("QXWebsiteButtonPressed", &M::QXWebsiteButtonPressed)
                                  .On("TessavaneWebsiteButtonPressed", &M::TessavaneWebsiteButtonPressed)
                                  .Routine(kPulseRoutine, &M::PulseMashButtonRoutine)
                                  .Build();
    return table;
}

// The panel opens on the QX tab whichever tab was selected when it was last hidden.
void ManagerAbout::Show() {
    GetTransform().SetLocalPosition({0, 0, 0});
    PlaceAll(GetGameObject());
    QXTabButtonPressed();
    StartCoroutine(kPulseRoutine);
}

void ManagerAbout::Hide() {
    // The pulse is stopped by the same name it was started with. The button may keep a scale
    // between 1 and 1.2, which the next pulse overwrites as it grows from 1 again.
    StopCoroutine(kPulseRoutine);
    for (engine::GameObject* tab : {QXTabParent.Get(), TessavaneTabParent.Get(), NorvastTabParent.Get()})
        if (tab) tab->GetTransform().SetLocalPosition(HidePos);
    GetTransform().SetLocalPosition(HidePos);
}

// Matching is by pointer, and the parts that don't match are reset in the same pass, so no record
// of the previous tab is needed. A null `parent` matches no tab and leaves all three parked at
// `HidePos`.
void ManagerAbout::SelectTab(engine::KitToggleButton* sprite, engine::GameObject* parent) {
    for (engine::KitToggleButton* s : {QXTabSprite.Get(), TessavaneTabSprite.Get(), NorvastTabSprite.Get()})
        if (s) s->SetToggleState(s == sprite ? "Selected" : "Unselected");
    for (engine::GameObject* tab : {QXTabParent.Get(), TessavaneTabParent.Get(), NorvastTabParent.Get()})
        if (tab) tab->GetTransform().SetLocalPosition(tab == parent ? ShowPos : HidePos);
}

void ManagerAbout::QXTabButtonPressed() { SelectTab(QXTabSprite.Get(), QXTabParent.Get()); }

void ManagerAbout::NorvastTabButtonPressed() {
    // The iOS store button is moved 3000 units aside before the tab is brought in, so it is out of
    // view when the tab appears.
    if (engine::Transform* store = iOSAppStoreButton.Get()) store->SetLocalPosition({-3000, 0, 0});
    SelectTab(NorvastTabSprite.Get(), NorvastTabParent.Get());
}

void ManagerAbout::TessavaneTabButtonPressed() { SelectTab(TessavaneTabSprite.Get(), TessavaneTabParent.Get()); }

// A null `event` skips the report, and `linkSelected` is read only along with an event, so both
// may be null together. For example, the artist button opens the same page as the website button
// but reports nothing.
void ManagerAbout::OpenLink(const char* event, const char* linkSelected, const std::string& page) {
    if (event && VellAnalyticsManager::IsInit())
        VellAnalyticsManager::LogEventWithParameters(event, {{"Link Selected", linkSelected}});
    engine::LinkOpenerSystem::OpenURL(page);
}

void ManagerAbout::NorvastFacebookButtonPressed() { OpenLink("m_About_Norvast", "Facebook", norvastFacebookPage); }
void ManagerAbout::NorvastTwitterButtonPressed() { OpenLink("m_About_Norvast", "Twitter", norvastTwitterPage); }
void ManagerAbout::NorvastYoutubeButtonPressed() { OpenLink("m_About_Norvast", "YouTube", norvastYoutubePage); }
void ManagerAbout::NorvastWebsiteButtonPressed() { OpenLink("m_About_Norvast", "Web", partnerStudioPage); }
void ManagerAbout::NorvastArtistButtonPressed() { OpenLink(nullptr, nullptr, partnerStudioPage); }
// The address is put together on each press, so a changed host or package identifier takes effect
// at once.
void ManagerAbout::SkilletmashButtonPressed() { OpenLink("m_About_Norvast", "QXVN", SkilletmashStorePage()); }
void ManagerAbout::QXFacebookButtonPressed() { OpenLink("m_About_QXLink", "Facebook", qxFacebookPage); }
void ManagerAbout::QXTwitterButtonPressed() { OpenLink("m_About_QXLink", "Twitter", qxTwitterPage); }
void ManagerAbout::QXYoutubeButtonPressed() { OpenLink("m_About_QXLink", "YouTube", qxYoutubePage); }
void ManagerAbout::QXInstagramButtonPressed() { OpenLink("m_About_QXLink", "Instagram", qxInstagramPage); }
void ManagerAbout::QXVineButtonPressed() { OpenLink("m_About_QXLink", "Vine", qxVinePage); }
void ManagerAbout::QXWebsiteButtonPressed() { OpenLink("m_About_QXLink", "Web", qxWebsitePage); }
void ManagerAbout::TessavaneWebsiteButtonPressed() { OpenLink("m_About_Tessavane", "Web", tessavaneWebsitePage); }

// Works byte by byte, so a multi-byte UTF-8 character becomes several escapes: a space gives %20,
// and the two bytes C3 A9 give %C3%A9.
std::string ManagerAbout::PercentEncode(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The unsigned type keeps bytes from 0x80 up positive; as negative values their shifted high
    // half would index outside `kHex`.
    for (unsigned char c : text) {
        // Explicit ranges keep the test independent of the locale, unlike the character functions
        // of the C library.
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~';
        if (plain) {
            out += char(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string ManagerAbout::SkilletmashStorePage() const {
    // The path brings its own leading slash, so `storeHost` is expected without a trailing one.
    // Only the identifier is encoded; the host is used as it stands.
    return storeHost + "/store/apps/details?id=" + PercentEncode(skilletmashPackageId) + "&hl=en";
}

// Repeats a four-second cycle until stopped or until the button goes: one second growing to 1.2,
// one second shrinking back and two seconds of rest. A button that is missing at the start gets
// one frame to appear.
engine::Routine ManagerAbout::PulseMashButtonRoutine() {
    if (!SkilletmashButton) co_await engine::WaitForNextFrame();
    if (!SkilletmashButton) co_return;
    const engine::Vector3 start(1, 1, 1), end = start * kPulseScale;
    const engine::Vector3 legs[2][2] = {{start, end}, {end, start}}; // grow, then shrink back
    for (;;) {
        for (const auto& leg : legs) {
            const engine::Vector3 from = leg[0], to = leg[1];
            float t = 0;
            while (t < 1) {
                co_await engine::WaitForEndOfFrame();
                // The clamp makes each leg finish exactly on its end scale, so rounding and long
                // frames do not build up from one pulse to the next. A quarter second into the
                // growth the scale is 1 + 0.2 * 0.25 = 1.05.
                t = std::min(t + engine::Time::DeltaTime(), 1.0f);
                // The reference is read anew after each wait, because the button can be destroyed
                // while the routine is suspended.
                engine::Transform* button = SkilletmashButton.Get();
                if (!button) co_return; // gone with its tab
                button->SetLocalScale(from + (to - from) * t);
            }
        }
        co_await engine::WaitForSeconds(kPulseRest);
    }
}

} // namespace game
