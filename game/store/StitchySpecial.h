#pragma once
/// The Stitchy special: the canvas button that makes the next pitch the Stitchy fruit, paid with
/// one softball from a stock the player owns ("Stitchies"), at most three uses a game; with its
/// two counters (softballs owned, uses left), a celebration after a use and a buy window.
/// The derby enables and disables it around each pitch, a power-up and a pause.
///
/// After every change `curStitchies` = clamp(`numStitchies`, 0, 3 - `stitchiesUsed`).
/// The button starts disabled: a press before the derby's first offer would spend a softball on
/// a pitch whose fruit the set-up then draws at random.
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioSource;
class CanvasButton;
class CanvasText;
class GameObject;
struct Sprite;
} // namespace engine

namespace game {

class StitchySpecial : public engine::Behaviour {
    FD_MESSAGES(StitchySpecial)
public:
    static constexpr int kUsesPerGame = 3;
    static constexpr int kDefaultStock = 3;
    static constexpr engine::Color kGrey{0.6f, 0.6f, 0.6f, 1.0f};

    static StitchySpecial* instance() { return s_instance.Get(); }

    engine::Ref<engine::GameObject> stitchyCelebration;
    engine::Ref<engine::GameObject> stitchyPurchaseWindow;
    engine::Ref<engine::AudioSource> stitchySource;
    engine::Ref<engine::CanvasButton> stitchyButton; // its image is the CanvasImage on its object
    std::shared_ptr<engine::Sprite> activeSprite, inactiveSprite;
    engine::Ref<engine::CanvasText> allStitchieCount; // softballs owned
    engine::Ref<engine::CanvasText> maxStitchieCount; // uses left in this game
    float animTime = 2;

    /// A Stitchy was chosen for the coming pitch; the derby clears it before each set-up.
    bool stitchyUsedThisPitch = false;
    int numStitchies = kDefaultStock;
    int curStitchies = kDefaultStock;
    int stitchiesUsed = 0;

    /// The stored stock; a stored value below 0 reads as 0 (with a warning).
    static int StoredStitchies();
    /// Adds to the stored stock with no special live (a purchase answered outside a game), so the
    /// softballs reach the next game instead of being lost.
    static void AddToStoredStock(int newNum);

    void PlayStitchy();
    void DisableStitchy();
    void DisableStitchyHidden();
    void EnableStitchy();
    void OpenBuyWindow();
    void CloseBuyWindow();
    /// Softballs bought or earned from the buy window: added, stored, window closed.
    void ReceivePurchase(int newNum);
    /// Softballs granted by the slugger offer: added and stored only.
    void ReceivePurchaseSilent(int newNum);
    void TestNoStitchy() { OpenBuyWindow(); }
    engine::Routine WaitForAnimToFinish();

    void Awake() override { s_instance = this; }
    void Start() override;

private:
    void AddStock(int newNum);
    void ShowSprite(const std::shared_ptr<engine::Sprite>& sprite) const;
    void Tint(const engine::Color& color) const;
    void WriteCounters() const;
    void SetInteractable(bool on) const;

    static inline engine::Ref<StitchySpecial> s_instance;
};

} // namespace game
