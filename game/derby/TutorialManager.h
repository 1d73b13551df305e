#pragma once
/// The derby's instruction pages, shown one at a time behind a next button over the field, with a
/// pointing hand, a touch ring and a halo on the fourth page. The component sits on the pages'
/// panel; the panel's parent is what moves between the origin (shown) and x = -1500 (hidden).
/// Leaving the pages stores "TutorialFinished" and raises `InstructionCardsEnded`, on which the
/// derby returns to play.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

namespace game {

class TutorialManager : public engine::Behaviour {
    FD_MESSAGES(TutorialManager)
public:
    static constexpr int kHaloPage = 3;
    static inline const engine::Vector3 kHiddenAt{-1500, 0, 0};

    /// Raised once the pages are left through their last page or their exit button.
    engine::Event<> InstructionCardsEnded;

    // ---- set on the scene object ---------------------------------------------------------------
    /// The pages in order; five are expected, and the last one ends the tutorial.
    std::vector<engine::Ref<engine::GameObject>> TutorialPages;
    engine::Ref<engine::GameObject> halo;
    /// [0] the apple's normal face, [1] the face shown with the halo.
    std::vector<engine::Ref<engine::GameObject>> appleFaces;
    engine::Ref<engine::GameObject> TouchRing;
    engine::Ref<engine::GameObject> HandSprite;
    /// The hand's local position at the start and at the end of its swipe.
    engine::Vector3 StartPosition{-158.6952f, -306.7177f, -4};
    engine::Vector3 EndPosition{-14.09155f, -167.1353f, -4};

    /// Index of the page on show.
    int currentPage = 0;

    /// Opens the pages on the first one, brings them to the origin and plays the tune unless it
    /// plays already.
    void Show();
    /// Stores "TutorialFinished", parks the pages and closes them; a close before the last page
    /// of pages that were shown is reported as a cancel.
    void Hide();
    void NextButtonPressed();
    void ExitButtonPressed();
    virtual void OnInstructionCardsEnded();

private:
    engine::Routine HaloRoutine();
    static void SetActive(const engine::Ref<engine::GameObject>& go, bool active);
    engine::GameObject* Face(size_t i) const;
    /// Once, at the first showing: what the content lacks, and so skips.
    void WarnOfMissingParts();

    /// Shown since the last Hide: only such pages can be cancelled.
    bool m_shown = false;
    bool m_warned = false;
};

} // namespace game
