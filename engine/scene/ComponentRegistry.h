#pragma once
/// The component registry: which component classes content files may name, how to make one, and
/// the fields each class declares for serialisation, all by explicit registration (no
/// reflection). It is owned by whoever loads content (the scene system); each layer provides a
/// registration function (RegisterEngineComponents below; the framework and game add theirs).
///
///     registry.Register<Mover>("Mover").Field("speed", &Mover::speed).Field("target", &Mover::target);
///     registry.RegisterEnum<Fruit>("Fruit", {{"Apple", Fruit::Apple}, {"Banana", Fruit::Banana}});
///     registry.RegisterStruct<Range>("Range").Field("min", &Range::min).Field("max", &Range::max);
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

/// One serialised field: reads into / writes from an object of the registered type.
struct FieldInfo {
    std::string name;
    std::function<bool(void* self, const Json&, ReadContext&, const std::string& path)> read;
    std::function<Json(const void* self, WriteContext&)> write;
};

/// A registered component class or plain struct.
struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    bool isComponent = false;
    /// Empty for classes that content cannot add (Transform, classes without a default constructor).
    std::function<std::unique_ptr<Component>()> create;
    std::uint32_t callbackMask = 0;
    /// From the component to the registered class, as the field functions expect it.
    void* (*self)(Component*) = nullptr;
    std::vector<FieldInfo> fields;

    const FieldInfo* FindField(std::string_view field) const;
};

struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, std::int64_t>> values;
};

class ComponentRegistry;

/// Returned by the Register calls to declare the fields, in file order.
template <class T>
class TypeBuilder {
public:
    TypeBuilder(ComponentRegistry& registry, TypeInfo* info) : m_registry(registry), m_info(info) {}

    /// A data member of T or of one of its bases.
    template <class M, class V>
    TypeBuilder& Field(std::string name, V M::*member) {
        static_assert(std::is_base_of_v<M, T>, "the member must belong to the registered class or a base of it");
        if (!Accept(name)) return *this;
        FieldInfo f;
        f.name = std::move(name);
        f.read = [member](void* self, const Json& j, ReadContext& ctx, const std::string& path) {
            return FieldCodec<V>::Read(j, static_cast<M&>(*static_cast<T*>(self)).*member, ctx, path);
        };
        f.write = [member](const void* self, WriteContext& ctx) {
            return FieldCodec<V>::Write(static_cast<const M&>(*static_cast<const T*>(self)).*member, ctx);
        };
        m_info->fields.push_back(std::move(f));
        return *this;
    }

    /// A value behind a getter and a setter (`V Get() const`, `void Set(V)` or `void Set(const V&)`).
    template <class G, class S>
    TypeBuilder& Property(std::string name, G getter, S setter) {
        using V = std::remove_cvref_t<std::invoke_result_t<G, const T&>>;
        if (!Accept(name)) return *this;
        FieldInfo f;
        f.name = std::move(name);
        f.read = [getter, setter](void* self, const Json& j, ReadContext& ctx, const std::string& path) {
            T& t = *static_cast<T*>(self);
            V v = std::invoke(getter, std::as_const(t));
            if (!FieldCodec<V>::Read(j, v, ctx, path)) return false;
            std::invoke(setter, t, v);
            return true;
        };
        f.write = [getter](const void* self, WriteContext& ctx) {
            return FieldCodec<V>::Write(std::invoke(getter, *static_cast<const T*>(self)), ctx);
        };
        m_info->fields.push_back(std::move(f));
        return *this;
    }

private:
    bool Accept(const std::string& name);
    ComponentRegistry& m_registry;
    TypeInfo* m_info; // null after a refused registration: fields are then ignored
};

class ComponentRegistry {
public:
    ComponentRegistry() = default;
    ComponentRegistry(const ComponentRegistry&) = delete;
    ComponentRegistry& operator=(const ComponentRegistry&) = delete;

    /// A component class content may name. Creating one from the registry computes its callback
    /// mask as GameObject::AddComponent<T> does.
    template <class T>
    TypeBuilder<T> Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T>, "Register takes component classes; use RegisterStruct");
        TypeInfo* info = Add(std::move(name), typeid(T), true);
        if (info) {
            if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
                info->create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
            info->callbackMask = CallbackMaskOf<T>();
            info->self = [](Component* c) -> void* { return static_cast<T*>(c); };
        }
        return TypeBuilder<T>(*this, info);
    }

    /// A plain struct used as a field value (or a list of them).
    template <class T>
    TypeBuilder<T> RegisterStruct(std::string name) {
        static_assert(!std::is_base_of_v<Component, T>, "components are registered with Register");
        static_assert(std::is_default_constructible_v<T>, "a struct read from content needs a default constructor");
        return TypeBuilder<T>(*this, Add(std::move(name), typeid(T), false));
    }

    /// Names for an enum's values: files may give a name or a number; names are written.
    template <class E>
    void RegisterEnum(std::string name, std::vector<std::pair<std::string, E>> values) {
        static_assert(std::is_enum_v<E>);
        EnumInfo info{std::move(name), {}};
        for (auto& [n, v] : values) info.values.emplace_back(std::move(n), std::int64_t(v));
        AddEnum(typeid(E), std::move(info));
    }

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    /// The registration of a live component's own class; none when unregistered.
    const TypeInfo* FindFor(const Component& c) const { return Find(typeid(c)); }
    const EnumInfo* FindEnum(std::type_index type) const;

    /// A new component of a registered class on `go`, through GameObject::AddComponent; none
    /// when the class cannot be made.
    Component* Create(const TypeInfo& type, GameObject& go) const;

    /// Logs a registration mistake (a name used twice, a reserved field name).
    void Refuse(const std::string& what) const;

private:
    TypeInfo* Add(std::string name, std::type_index type, bool isComponent);
    void AddEnum(std::type_index type, EnumInfo info);

    std::vector<std::unique_ptr<TypeInfo>> m_types;
    std::unordered_map<std::string, TypeInfo*> m_byName;
    std::unordered_map<std::type_index, TypeInfo*> m_byType;
    std::unordered_map<std::type_index, EnumInfo> m_enums;
};

template <class T>
bool TypeBuilder<T>::Accept(const std::string& name) {
    if (!m_info) return false;
    if (name == "type" || name == "id" || name == "enabled") {
        m_registry.Refuse("\"" + name + "\" is reserved and cannot name a field of " + m_info->name);
        return false;
    }
    if (m_info->FindField(name)) {
        m_registry.Refuse(m_info->name + " declares the field \"" + name + "\" twice");
        return false;
    }
    return true;
}

/// The engine components of the layers beside the scene's (physics, audio, render, effects,
/// animation) with their configuration fields (EngineComponents.cpp; Transform's are its object's
/// position, rotation and scale in the file). The kits' and the app's are added by
/// AddSceneSystem (engine/app/EngineSetup); other layers provide functions of the same shape.
void RegisterEngineComponents(ComponentRegistry& registry);

} // namespace engine
