#pragma once
/// The canvas loading screen (the boot scene's and the loading scene's): loads build index
/// `targetLevel` asynchronously with its activation held, turns a head image with the load's
/// progress, keeps the screen up for at least `minTime` seconds, shows the final head for half a
/// second and then lets the new scene in. Every frame until it is done it swaps the head picture
/// by the quarter the head's angle is in.
#include <memory>
#include <vector>

#include "engine/canvas/CanvasImage.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Sprite.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/scene/AsyncOperation.h"

namespace game {

class LoadingBehavior : public engine::Behaviour {
public:
    static constexpr int kHeadCount = 5;
    static constexpr int kFinalHead = 4;
    /// Where a target outside the build list goes instead: the menu.
    static constexpr int kFallbackLevel = 1;

    /// The build index the next loading screen loads.
    static inline int targetLevel = 1;

    float rotateDistance = 720; ///< degrees of head turn over a whole load
    float minTime = 2;          ///< seconds the screen stays up at least; counted down as it runs
    bool done = false;          ///< set when the animation has finished; ends the head swaps
    engine::Ref<engine::RectTransform> rotatingImage;
    engine::Ref<engine::CanvasImage> rotatingImageObject;
    std::vector<std::shared_ptr<engine::Sprite>> allHeads; ///< five heads; entry 4 is the final one

    /// The head the swap shows for a local z angle (0 <= z < 360); -1 on a quarter's edge.
    static int HeadForAngle(float z);
    /// The load the routine runs (none before it started, or when the scene manager refused it).
    const std::shared_ptr<engine::AsyncOperation>& Operation() const { return m_operation; }

    void Start() override;
    void Update() override;

private:
    engine::Routine LoadRoutine();
    /// The image and every head are there; without them the head stays as it is.
    bool CanSwapHeads() const;
    void SetAngle(float degrees);
    void ShowHead(int index);

    std::shared_ptr<engine::AsyncOperation> m_operation;
    bool m_warned = false;
};

} // namespace game
