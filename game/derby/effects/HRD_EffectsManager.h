#pragma once
/// The derby scene's effects pool: each template gets its own number of copies
/// (`numEachEffect`, index for index with the library), and floating texts are spawned from the
/// two text templates with their label, colour, size and life span.
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "game/derby/effects/ZOB_EffectsManager.h"

namespace engine {
class SpriteText;
}

namespace game {

class HRD_EffectsManager : public ZOB_EffectsManager {
public:
    /// The scene's pool when it is a derby pool; none otherwise.
    static HRD_EffectsManager* instance() { return dynamic_cast<HRD_EffectsManager*>(ZOB_EffectsManager::instance()); }

    std::vector<int> numEachEffect;
    std::string effectTextString = "p_Effect_Text";
    std::string effectTextNoLifetimeString = "p_Effect_Text_NoLifetime";

    /// A timed text from `effectTextString`.
    engine::SpriteText* SpawnTextEffect(const std::string& label, const engine::Vector3& location,
                                        const engine::Color& color, float size, float lifeTime);
    /// A text from `effectName` living `lifeTime` seconds (0 or less: until despawned); none when
    /// no copy is free, or (logged, and the copy goes back) when the copy has no text.
    engine::SpriteText* SpawnTextEffect(const std::string& effectName, const std::string& label,
                                        const engine::Vector3& location, const engine::Color& color, float size,
                                        float lifeTime);
    /// A text from `effectTextNoLifetimeString` that lives until its holder despawns it.
    engine::SpriteText* SpawnTextEffectNoLifetime(const std::string& label, const engine::Vector3& location,
                                                  const engine::Color& color, float size);

    void CreateEffects() override;
};

} // namespace game
