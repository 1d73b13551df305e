/*
 * Indexes the pitches beneath its object and answers lookups by name or by chance. Awake fills the
 * map and the name list together, so each listed name has a map entry; GetRandomPitch relies on
 * that when it calls at().
 */
#include "game/derby/ManagerPitches.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/derby/Pitch.h"

namespace game {

void ManagerPitches::Awake() {
    std::vector<Pitch*> pitches;
    GetGameObject().GetComponentsInChildren(pitches);
    for (Pitch* p : pitches) {
        // A duplicate is skipped before either container changes, so a repeated name does not get
        // a double chance in the draw.
        if (_pitches.contains(p->Name)) {
            engine::LogWarning("WARNING: (" + GetName() + ") two pitches are named " + p->Name + "; the first is kept",
                               this);
            continue;
        }
        _pitches.emplace(p->Name, p);
        m_names.push_back(p->Name);
    }
}

Pitch* ManagerPitches::GetPitch(const std::string& pitchName) const {
    auto it = _pitches.find(pitchName);
    if (it != _pitches.end()) return it->second.Get();
    engine::LogWarning("WARNING: selected pitch, " + pitchName +
                           ", not available in pitch manager, returing random available pitch . . .",
                       this);
    return GetRandomPitch();
}

Pitch* ManagerPitches::GetRandomPitch(float) const {
    if (m_names.empty()) return nullptr;
    return _pitches.at(m_names[std::size_t(engine::Random::Range(0, int(m_names.size())))]).Get();
}

} // namespace game
