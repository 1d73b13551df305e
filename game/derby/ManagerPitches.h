#pragma once
/// The derby scene's library of pitches by name, filled when it wakes from the active `Pitch`
/// components on its object and beneath it, in scene order. Asked for a name it lacks it warns
/// and answers a pitch drawn at random.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class Pitch;

class ManagerPitches : public engine::Behaviour {
public:
    /// The pitch of that name; a missing name (logged) gives a uniformly drawn one, and an empty
    /// library none.
    Pitch* GetPitch(const std::string& pitchName) const;
    /// A uniformly drawn pitch (none from an empty library); `scaleFactor` is not used.
    Pitch* GetRandomPitch(float scaleFactor = 1) const;
    /// The names in the order the library took them.
    const std::vector<std::string>& PitchNames() const { return m_names; }

    void Awake() override;

private:
    std::map<std::string, engine::Ref<Pitch>> _pitches;
    std::vector<std::string> m_names; // draws go by position, so they follow the scene's order
};

} // namespace game
