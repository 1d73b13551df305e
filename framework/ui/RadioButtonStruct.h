#pragma once
/// The parts of one radio button, read from a table of values by key: a key that is missing, or
/// whose value is of another kind, gives the empty text or no object.
#include <memory>
#include <string>
#include <unordered_map>
#include <variant>

#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Material;
struct TextAsset;
} // namespace engine

namespace Vellora {

/// One value of the table: text, a scene object, a material or a text resource.
using RadioButtonValue = std::variant<std::monostate, std::string, engine::Ref<engine::GameObject>,
                                      std::shared_ptr<engine::Material>, std::shared_ptr<engine::TextAsset>>;
using RadioButtonTable = std::unordered_map<std::string, RadioButtonValue>;

struct RadioButtonStruct {
    RadioButtonStruct() = default;
    /// Each field from the key of its own name.
    explicit RadioButtonStruct(const RadioButtonTable& table);

    std::string ActiveStateAtlasName;   ///< the toggle's frame 1 (on)
    std::string InActiveStateAtlasName; ///< the toggle's frame 0 (off)
    std::shared_ptr<engine::Material> ToggleSpriteAtlasMaterial;
    engine::Ref<engine::GameObject> ScriptToCall; ///< target of the toggle's trigger
    std::string MethodToRun;
    std::string StringToPass;
    std::string LabelSpriteAtlasName; ///< the label's own sprite (frame 0)
    std::shared_ptr<engine::Material> LabelSpriteMaterial;
    std::shared_ptr<engine::TextAsset> FontAsset; ///< the label's bitmap-font description
    std::shared_ptr<engine::Material> TextMaterial;
    std::string Text;
};

} // namespace Vellora
