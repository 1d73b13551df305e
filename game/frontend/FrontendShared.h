#pragma once
/// Small steps the front end's panels share.
#include <cstdint>
#include <string>

namespace engine {
class GameObject;
}

namespace game {

/// `Place()` on every placement manager on an active object of the tree, the root included.
void PlaceAll(engine::GameObject& root);
/// Activates or deactivates the object when it is set.
void Activate(engine::GameObject* go, bool active);
/// Shows or hides a highlight the kit's way: every renderer of the object and its children.
void ShowSplat(engine::GameObject* splat, bool show);

/// A float as the debug log writes it: up to seven significant digits, no trailing zeros.
std::string FloatText(float value);
/// The experience text of both stats screens: "<experience>/<threshold> POINTS".
std::string ExperienceText(int64_t experience, int64_t threshold);
/// To the nearest whole number, halves to the even one.
int64_t RoundHalfEven(float value);
/// A level-up is due during a count: experience strictly above the threshold, below the top level.
bool CountPassesThreshold();

/// Held by a running experience count. A count stopped before its end (its screen disabled or
/// destroyed) would strand the experience it had not yet turned into levels: when the count goes
/// unfinished, those level-ups are applied at once by the count's own rule, each with its skill
/// points, with no sound and no report.
class UnfinishedCount {
public:
    UnfinishedCount() = default;
    UnfinishedCount(const UnfinishedCount&) = delete;
    UnfinishedCount& operator=(const UnfinishedCount&) = delete;
    ~UnfinishedCount();
    void Finish() { m_finished = true; }

private:
    bool m_finished = false;
};

} // namespace game
