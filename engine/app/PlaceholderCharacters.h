#pragma once
/// The look of the character-assembly service's placeholder characters: each part a box in a
/// colour of its own (the body a tall box, hair on top, gloves in front, shorts round the hips)
/// and, on the character, an Animation holding the looping clip "idle" (a gentle bob), which
/// whoever shows the character plays. AddEngineSystems gives it to the world's service.
#include <string_view>

#include "engine/core/Color.h"

namespace engine {

class CharacterAssemblyService;
class GameObject;

/// Makes `service` dress every character it builds as above.
void UsePlaceholderLook(CharacterAssemblyService& service);
/// Dresses one built character: parts without a renderer get their box, and the character its
/// idle clip when it has no Animation yet (a rebuild keeps what plays).
void DressPlaceholderCharacter(GameObject& character);
/// The colour of a part's box: the same element always gets the same colour.
Color PlaceholderColor(std::string_view element);

} // namespace engine
