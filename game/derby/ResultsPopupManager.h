#pragma once
/// The derby's game-over panel. It waits off screen until the game-over routine centres it and
/// calls `Init`: it then shows the game's score, the best single-pitch points of the game and of
/// all time and, when the two bests are equal, the new-record badge; its two title words slide
/// in and land with a splat. Next carries the game's score to the stats screen of the menu scene
/// (once: later presses only show the splat); the game-services button opens that screen; the
/// two share buttons only mark themselves pressed.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class SpriteText;
} // namespace engine

namespace game {

class ResultsPopupManager : public engine::Behaviour {
    FD_MESSAGES(ResultsPopupManager)
public:
    static constexpr float kSlideRate = 1.3333334f; // the slide lasts 0.75 s
    static constexpr float kPressDelay = 0.25f;
    static constexpr int kMenuSceneIndex = 1;
    static inline const engine::Vector3 kGameEnd{-143.8889f, 200, -42};
    static inline const engine::Vector3 kOverEnd{158.6171f, 200, -42};

    // Set on the scene object.
    engine::Ref<engine::SpriteText> CurrentPoints, BestHitGame, BestHitEver;
    engine::Ref<engine::GameObject> NewRecordSprite;
    engine::Ref<engine::GameObject> FacebookSplat, TwitterSplat, NextSplat, GameCenterSplat;
    engine::Ref<engine::GameObject> GameSprite, OverSprite;
    engine::Ref<engine::GameObject> Splat1, Splat2;

    // Share data: nothing reads the caption and the link, nothing sets the type.
    std::string postCaption;
    std::string postLink = "https://fruitderby.example/";
    std::string shareType;

    std::int64_t Score() const { return score; }
    std::int64_t BestHitGameValue() const { return bestHitGame; }
    std::int64_t BestHitEverValue() const { return bestHitEver; }

    /// Prepares and shows the panel (once per game, from the game over).
    void Init();

    void Button_Next();
    void Button_GameCenter();
    void Button_Facebook();
    void Button_Twitter();
    /// What a pressed button does after its splat: "End", "GameCenter", or nothing more.
    engine::Routine ResultsPopupButtonPressed(std::string buttonName);

    void PostingSuccess(engine::GameObject* sender, const std::string& e);
    void PostingFailure(engine::GameObject* sender, const std::string& e);
    void ComposerConfirmPressed(const std::string&) {}
    void ComposerCancelPressed() {}

protected:
    engine::Routine SlideTitle();

    std::int64_t score = 0, bestHitGame = 0, bestHitEver = 0;

private:
    /// Every renderer on the object and beneath it; nothing without one.
    static void Show(const engine::Ref<engine::GameObject>& go, bool show);
    /// Next hands the score over and loads the menu once, however often it is pressed.
    bool m_ending = false;
};

} // namespace game
