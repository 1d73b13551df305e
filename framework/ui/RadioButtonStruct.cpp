/*
 * Fills a radio button's parts from a loosely typed table, every field passing through the same
 * typed lookup. A wrong entry therefore never throws, and keys the struct does not know are
 * ignored.
 */
#include "framework/ui/RadioButtonStruct.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/scene/Resources.h"

namespace Vellora {

namespace {
/// The value under `key` when it is a T; T's empty value otherwise.
template <class T>
T Read(const RadioButtonTable& table, const char* key) {
    auto it = table.find(key);
    if (it == table.end()) return T{};
    // The pointer form of get_if gives null on a kind mismatch where std::get would throw, so a
    // string stored under a material's key reads as no material.
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : T{};
}
} // namespace

// Shared pointers are copied out, so the struct co-owns its materials and font and may outlive the
// table.
RadioButtonStruct::RadioButtonStruct(const RadioButtonTable& table)
    : ActiveStateAtlasName(Read<std::string>(table, "ActiveStateAtlasName")),
      InActiveStateAtlasName(Read<std::string>(table, "InActiveStateAtlasName")),
      ToggleSpriteAtlasMaterial(Read<std::shared_ptr<engine::Material>>(table, "ToggleSpriteAtlasMaterial")),
      ScriptToCall(Read<engine::Ref<engine::GameObject>>(table, "ScriptToCall")),
      MethodToRun(Read<std::string>(table, "MethodToRun")),
      StringToPass(Read<std::string>(table, "StringToPass")),
      LabelSpriteAtlasName(Read<std::string>(table, "LabelSpriteAtlasName")),
      LabelSpriteMaterial(Read<std::shared_ptr<engine::Material>>(table, "LabelSpriteMaterial")),
      FontAsset(Read<std::shared_ptr<engine::TextAsset>>(table, "FontAsset")),
      TextMaterial(Read<std::shared_ptr<engine::Material>>(table, "TextMaterial")),
      Text(Read<std::string>(table, "Text")) {}

} // namespace Vellora
