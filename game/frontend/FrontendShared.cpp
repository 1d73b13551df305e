/*
 * Shared steps for the menu panels, plus a destructor that settles an interrupted experience
 * count. CountPassesThreshold is the level-up test that the destructor loops on, and each pass
 * changes the Player state the test reads.
 */
#include "game/frontend/FrontendShared.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/kit/KitVisibility.h"
#include "game/profile/PlacementManager.h"
#include "game/profile/Player.h"

namespace game {

void PlaceAll(engine::GameObject& root) {
    std::vector<PlacementManager*> placements;
    root.GetComponentsInChildren(placements);
    for (PlacementManager* p : placements) p->Place();
}

void Activate(engine::GameObject* go, bool active) {
    if (go) go->SetActive(active);
}

void ShowSplat(engine::GameObject* splat, bool show) {
    if (splat) engine::SetRenderersEnabled(*splat, show);
}

std::string FloatText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", double(value));
    return text;
}

std::string ExperienceText(int64_t experience, int64_t threshold) {
    return std::to_string(experience) + "/" + std::to_string(threshold) + " POINTS";
}

// nearbyint follows the current rounding mode, which by default sends halves to even: 2.5 gives 2,
// 3.5 gives 4.
int64_t RoundHalfEven(float value) { return int64_t(std::nearbyint(value)); }

bool CountPassesThreshold() {
    return Player::CurrentLevel() < Player::MaxLevel() && Player::ExperienceToNextLevel() < Player::CurrentExperience();
}

UnfinishedCount::~UnfinishedCount() {
    if (m_finished) return;
    while (CountPassesThreshold()) {
        // Subtracted before the level rises, so the amount is the threshold just tested. With a
        // constant threshold of 100, 250 points give two levels and leave 50, while exactly 100
        // gives none.
        Player::SetCurrentExperience(Player::CurrentExperience() - Player::ExperienceToNextLevel());
        Player::SetCurrentLevel(Player::CurrentLevel() + 1);
        Player::AddSkillPoints(Player::SkillPointsPerLevel());
    }
}

} // namespace game
