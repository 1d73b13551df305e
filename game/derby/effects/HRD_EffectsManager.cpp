#include "game/derby/effects/HRD_EffectsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/kit/SpriteText.h"
#include "game/derby/effects/ZOB_SpecialEffect.h"

namespace game {

void HRD_EffectsManager::CreateEffects() {
    for (std::size_t i = 0; i < specialEffectsLibrary.size(); ++i) {
        const engine::TemplateRef& t = specialEffectsLibrary[i];
        // A count that is missing or below zero makes no copies, but the template still gets its
        // (empty) queue, so asking for it reads as exhausted rather than unknown.
        const bool listed = i < numEachEffect.size();
        int count = listed ? numEachEffect[i] : 0;
        if (t && (!listed || count < 0)) {
            const std::string fault =
                listed ? "gives " + t->GetName() + " a count below zero" : "has no count for " + t->GetName();
            engine::LogError("ERROR: (" + GetName() + ") numEachEffect " + fault + "; no copies are made of it", this);
            count = 0;
        }
        MakeCopies(t, count);
    }
}

engine::SpriteText* HRD_EffectsManager::SpawnTextEffect(const std::string& label, const engine::Vector3& location,
                                                        const engine::Color& color, float size, float lifeTime) {
    return SpawnTextEffect(effectTextString, label, location, color, size, lifeTime);
}

engine::SpriteText* HRD_EffectsManager::SpawnTextEffectNoLifetime(const std::string& label,
                                                                  const engine::Vector3& location,
                                                                  const engine::Color& color, float size) {
    return SpawnTextEffect(effectTextNoLifetimeString, label, location, color, size, -1);
}

engine::SpriteText* HRD_EffectsManager::SpawnTextEffect(const std::string& effectName, const std::string& label,
                                                        const engine::Vector3& location, const engine::Color& color,
                                                        float size, float lifeTime) {
    ZOB_SpecialEffect* effect = GetSpecialEffect(effectName);
    if (!effect) return nullptr;
    // The life span goes in before the spawn, which decides between a timed and an endless life.
    effect->SetMaxLife(lifeTime);
    SpawnTaken(*effect, location, engine::Quaternion(1, 0, 0, 0));
    auto* text = effect->GetComponent<engine::SpriteText>();
    if (!text) {
        engine::LogError("ERROR: (" + GetName() + ") text effect, " + effectName +
                             ", does not have a SpriteText component",
                         this);
        // Left spawned it would never come back (an endless one) or show nothing meanwhile.
        effect->Despawn();
        return nullptr;
    }
    text->SetText(label);
    text->SetColor(color);
    text->SetCharacterSize(size);
    return text;
}

} // namespace game
