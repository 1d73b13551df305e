#pragma once
/// Marks an object of an assembled character as one of its parts, so that a rebuild knows what
/// to replace. The base body has an empty category.
#include <string>

#include "engine/core/Component.h"

namespace engine {

class CharacterPart : public Component {
public:
    std::string category;
    std::string element;
};

} // namespace engine
