/*
 * Stores each registered type once and indexes it by name and by C++ type, with enums in a
 * separate table. Add returns null for a refused registration, which the builder holding that
 * pointer takes as a sign to ignore the fields. Lookups answer null for anything unknown, and
 * Create builds a component from a record found earlier.
 */
#include "engine/scene/ComponentRegistry.h"

#include "engine/core/Check.h"

namespace engine {

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (const FieldInfo& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

// All checks come before the first write, so a refused type leaves both indexes unchanged.
TypeInfo* ComponentRegistry::Add(std::string name, std::type_index type, bool isComponent) {
    if (name.empty()) {
        Refuse("a type needs a name");
        return nullptr;
    }
    if (m_byName.count(name)) {
        Refuse("\"" + name + "\" is registered twice");
        return nullptr;
    }
    if (m_byType.count(type)) {
        Refuse("\"" + name + "\" names a class that is already registered as \"" + m_byType[type]->name + "\"");
        return nullptr;
    }
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->type = type;
    info->isComponent = isComponent;
    // The record lives on the heap, so this pointer stays valid when m_types grows; both maps and
    // the builder rely on that.
    TypeInfo* raw = info.get();
    m_byName[raw->name] = raw;
    m_byType[type] = raw;
    m_types.push_back(std::move(info));
    return raw;
}

void ComponentRegistry::AddEnum(std::type_index type, EnumInfo info) {
    if (m_enums.count(type)) {
        Refuse("the enum \"" + info.name + "\" is registered twice");
        return;
    }
    m_enums.emplace(type, std::move(info));
}

void ComponentRegistry::Refuse(const std::string& what) const { LogError("ERROR: (ComponentRegistry) " + what); }

const TypeInfo* ComponentRegistry::Find(std::string_view name) const {
    auto it = m_byName.find(std::string(name));
    return it == m_byName.end() ? nullptr : it->second;
}

const TypeInfo* ComponentRegistry::Find(std::type_index type) const {
    auto it = m_byType.find(type);
    return it == m_byType.end() ? nullptr : it->second;
}

const EnumInfo* ComponentRegistry::FindEnum(std::type_index type) const {
    auto it = m_enums.find(type);
    // Later insertions do not move elements of an unordered_map, so this pointer survives further
    // registrations.
    return it == m_enums.end() ? nullptr : &it->second;
}

Component* ComponentRegistry::Create(const TypeInfo& type, GameObject& go) const {
    // Turns away plain structs, and component classes registered without a way to construct them.
    FAIL_IF_V(!type.isComponent || !type.create, nullptr,
              "ERROR: (ComponentRegistry) " + type.name + " cannot be added from content", &go);
    // The mask was computed at registration, where the concrete class was known; here only a
    // Component pointer is left.
    return go.AddComponent(type.create(), type.callbackMask);
}

} // namespace engine
