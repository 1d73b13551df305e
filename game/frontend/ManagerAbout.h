#pragma once
/// The sprite-kit menu's about panel: three tabs (the title's own, the maker's and the art
/// studio's) whose buttons open outside pages in the system browser and report the chosen link;
/// the maker's tab holds the sibling title's button, which pulses while the panel is open. The
/// pages' addresses and the sibling title's store identifier are settings of the panel.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/kit/KitToggleButton.h"

namespace game {

class ManagerAbout : public engine::Behaviour {
    FD_MESSAGES(ManagerAbout)
public:
    static constexpr const char* kPulseRoutine = "PulseMashButtonRoutine";
    static constexpr float kPulseScale = 1.2f;
    static constexpr float kPulseRest = 2.0f;

    engine::Ref<engine::GameObject> QXTabParent;
    engine::Ref<engine::GameObject> TessavaneTabParent;
    engine::Ref<engine::GameObject> NorvastTabParent;
    engine::Ref<engine::Transform> SkilletmashButton;
    engine::Ref<engine::Transform> AndroidAppStoreButton; // held for the scene; nothing moves it
    engine::Ref<engine::Transform> iOSAppStoreButton;
    engine::Ref<engine::KitToggleButton> QXTabSprite;
    engine::Ref<engine::KitToggleButton> TessavaneTabSprite;
    engine::Ref<engine::KitToggleButton> NorvastTabSprite;
    engine::Vector3 HidePos{-3000, 0, -2};
    engine::Vector3 ShowPos{0, 0, -2};

    // The pages (configuration).
    std::string norvastFacebookPage = "https://www.example.com/norvast/social";
    std::string norvastTwitterPage = "https://short.example.com/norvast-feed";
    std::string norvastYoutubePage = "https://www.example.com/norvast/videos";
    std::string partnerStudioPage = "https://www.example.com/partner-studio";
    std::string qxFacebookPage = "https://www.example.com/fruit-derby/social";
    std::string qxTwitterPage = "https://www.example.com/fruit-derby/feed";
    std::string qxYoutubePage = "https://www.example.com/fruit-derby/videos";
    std::string qxInstagramPage = "https://www.example.com/fruit-derby/photos";
    std::string qxVinePage = "https://www.example.com/fruit-derby/short-video";
    std::string qxWebsitePage = "https://www.example.com/fruit-derby";
    std::string tessavaneWebsitePage = "https://www.example.com/tessavane";
    /// The store page of the sibling title: host, the package identifier, the page's language.
    std::string storeHost = "https://play.google.com";
    std::string skilletmashPackageId = "com.example.skilletmash";

    void Show();
    void Hide();

    void QXTabButtonPressed();
    void NorvastTabButtonPressed();
    void TessavaneTabButtonPressed();

    void NorvastFacebookButtonPressed();
    void NorvastTwitterButtonPressed();
    void NorvastYoutubeButtonPressed();
    void NorvastWebsiteButtonPressed();
    void NorvastArtistButtonPressed();
    void SkilletmashButtonPressed();
    void QXFacebookButtonPressed();
    void QXTwitterButtonPressed();
    void QXYoutubeButtonPressed();
    void QXInstagramButtonPressed();
    void QXVineButtonPressed();
    void QXWebsiteButtonPressed();
    void TessavaneWebsiteButtonPressed();

    engine::Routine PulseMashButtonRoutine();

    /// The sibling title's store page, its identifier percent-encoded into the query.
    std::string SkilletmashStorePage() const;
    /// Every byte but letters, digits and "-._~" as %XX.
    static std::string PercentEncode(const std::string& text);

private:
    /// The tab whose parent goes to ShowPos; the two others are unselected and hidden.
    void SelectTab(engine::KitToggleButton* sprite, engine::GameObject* parent);
    /// The event (when analytics runs and there is one), then the page in every case.
    static void OpenLink(const char* event, const char* linkSelected, const std::string& page);
};

} // namespace game
