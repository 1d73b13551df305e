#pragma once
/// How one field value is read from and written to content JSON. Each supported C++ type has a
/// `FieldCodec<V>`; the component registry builds its field lists from them. Supported: numbers,
/// bool, std::string, Vector2/3/4, Quaternion (Euler degrees), Color, AnimationCurve (and its
/// Keyframe), registered enums (by name or number), registered plain structs, std::vector of any
/// of these, references to objects and
/// components of the same file (Ref<T> or raw pointers), templates (TemplateRef) and resources
/// (std::shared_ptr of a type with a resource loader). Reading stops at the first error, which it
/// leaves in the ReadContext with its JSON path.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/ContentFile.h"
#include "engine/scene/ResourceCache.h"
#include "engine/scene/Template.h"

namespace engine {

class ComponentRegistry;

/// State of one file being read: its local ids and the first error met.
struct ReadContext {
    const ComponentRegistry* registry = nullptr;
    ResourceCache* resources = nullptr;
    std::unordered_map<std::string, Object*> ids;
    /// Set only when reading back a clone: what refs outside the cloned tree and shared
    /// handles point at, by index ({"external": n} in the JSON).
    const std::vector<std::shared_ptr<void>>* externals = nullptr;
    std::string errorPath;
    std::string error;
    bool errorLogged = false; // the cause already logged its own line (a broken template)
    int templateDepth = 0;

    bool Fail(const std::string& path, std::string message) {
        if (!Failed()) {
            errorPath = path;
            error = std::move(message);
        }
        return false;
    }
    bool FailLogged() {
        if (!Failed()) errorLogged = true;
        return false;
    }
    bool Failed() const { return errorLogged || !error.empty(); }
};

/// State of one tree being written: the ids given to its objects and components.
struct WriteContext {
    const ComponentRegistry* registry = nullptr;
    const ResourceCache* resources = nullptr;
    std::unordered_map<const Object*, std::string> ids;
    /// Set when writing for a clone: refs outside the tree and shared handles go here.
    std::vector<std::shared_ptr<void>>* externals = nullptr;
};

namespace detail {
bool ReadStruct(const Json& j, void* value, std::type_index type, ReadContext& ctx, const std::string& path);
Json WriteStruct(const void* value, std::type_index type, WriteContext& ctx);
bool ReadEnum(const Json& j, std::int64_t& value, std::type_index type, ReadContext& ctx, const std::string& path);
Json WriteEnum(std::int64_t value, std::type_index type, const WriteContext& ctx);
/// The registered name of a type, or a plain description for messages.
std::string TypeNameForMessage(const ComponentRegistry* registry, std::type_index type);
/// {"ref": id} / {"external": n} / null -> the object or component; false after ctx.Fail.
bool ReadReference(const Json& j, Object*& out, ReadContext& ctx, const std::string& path);
Json WriteReference(const Object* target, WriteContext& ctx);
bool ReadFloats(const Json& j, float* out, int minCount, int maxCount, int& count, ReadContext& ctx,
                const std::string& path, const char* expected);
Json WriteFloats(const float* v, int count);
bool ReadShared(const Json& j, std::shared_ptr<void>& out, ReadContext& ctx, const std::string& path);
Json WriteShared(const std::shared_ptr<void>& v, const std::string& contentPath, WriteContext& ctx);

template <class T>
bool ResolveAs(Object* obj, T*& out, ReadContext& ctx, const std::string& path) {
    out = nullptr;
    if (!obj) return true;
    if constexpr (std::is_same_v<std::remove_const_t<T>, GameObject>) {
        if (auto* go = dynamic_cast<GameObject*>(obj)) out = go;
        else if (auto* c = dynamic_cast<Component*>(obj)) out = &c->GetGameObject();
    } else {
        if (auto* t = dynamic_cast<T*>(obj)) out = t;
        else if (auto* go = dynamic_cast<GameObject*>(obj)) out = go->GetComponent<std::remove_const_t<T>>();
    }
    if (!out) return ctx.Fail(path, "the reference is not a " + TypeNameForMessage(ctx.registry, typeid(T)));
    return true;
}
} // namespace detail

template <class V>
struct FieldCodec {
    // Any other class type is a plain struct whose fields were registered (RegisterStruct).
    static_assert(std::is_class_v<V>, "this field type cannot be read from content");
    static bool Read(const Json& j, V& v, ReadContext& ctx, const std::string& path) {
        return detail::ReadStruct(j, &v, typeid(V), ctx, path);
    }
    static Json Write(const V& v, WriteContext& ctx) { return detail::WriteStruct(&v, typeid(V), ctx); }
};

template <>
struct FieldCodec<bool> {
    static bool Read(const Json& j, bool& v, ReadContext& ctx, const std::string& path) {
        if (!j.is_boolean()) return ctx.Fail(path, "expected true or false");
        v = j.get<bool>();
        return true;
    }
    static Json Write(bool v, WriteContext&) { return v; }
};

template <class V>
    requires(std::is_integral_v<V> && !std::is_same_v<V, bool>)
struct FieldCodec<V> {
    static bool Read(const Json& j, V& v, ReadContext& ctx, const std::string& path) {
        if (j.is_number_unsigned()) {
            auto u = j.get<std::uint64_t>();
            if (u > std::uint64_t(std::numeric_limits<V>::max())) return ctx.Fail(path, "number out of range");
            v = V(u);
            return true;
        }
        if (j.is_number_integer()) {
            auto i = j.get<std::int64_t>();
            if constexpr (std::is_signed_v<V>) {
                if (i < std::int64_t(std::numeric_limits<V>::min()) || i > std::int64_t(std::numeric_limits<V>::max()))
                    return ctx.Fail(path, "number out of range");
            } else {
                if (i < 0 || std::uint64_t(i) > std::uint64_t(std::numeric_limits<V>::max()))
                    return ctx.Fail(path, "number out of range");
            }
            v = V(i);
            return true;
        }
        if (j.is_number()) return ctx.Fail(path, "expected a whole number");
        return ctx.Fail(path, "expected a number");
    }
    static Json Write(V v, WriteContext&) { return v; }
};

template <class V>
    requires std::is_floating_point_v<V>
struct FieldCodec<V> {
    static bool Read(const Json& j, V& v, ReadContext& ctx, const std::string& path) {
        if (!j.is_number()) return ctx.Fail(path, "expected a number");
        v = V(j.get<double>());
        return true;
    }
    static Json Write(V v, WriteContext&) { return v; }
};

template <class V>
    requires std::is_enum_v<V>
struct FieldCodec<V> {
    static bool Read(const Json& j, V& v, ReadContext& ctx, const std::string& path) {
        std::int64_t raw = 0;
        if (!detail::ReadEnum(j, raw, typeid(V), ctx, path)) return false;
        v = static_cast<V>(raw);
        return true;
    }
    static Json Write(V v, WriteContext& ctx) { return detail::WriteEnum(std::int64_t(v), typeid(V), ctx); }
};

template <>
struct FieldCodec<std::string> {
    static bool Read(const Json& j, std::string& v, ReadContext& ctx, const std::string& path) {
        if (!j.is_string()) return ctx.Fail(path, "expected text");
        v = j.get<std::string>();
        return true;
    }
    static Json Write(const std::string& v, WriteContext&) { return v; }
};

template <glm::length_t N, glm::qualifier Q>
struct FieldCodec<glm::vec<N, float, Q>> {
    static bool Read(const Json& j, glm::vec<N, float, Q>& v, ReadContext& ctx, const std::string& path) {
        static const char* const kExpected[] = {"", "", "expected an array of 2 numbers", "expected an array of 3 numbers",
                                                "expected an array of 4 numbers"};
        float f[4] = {};
        int n = 0;
        if (!detail::ReadFloats(j, f, N, N, n, ctx, path, kExpected[N])) return false;
        for (int i = 0; i < N; ++i) v[i] = f[i];
        return true;
    }
    static Json Write(const glm::vec<N, float, Q>& v, WriteContext&) {
        float f[4] = {};
        for (int i = 0; i < N; ++i) f[i] = v[i];
        return detail::WriteFloats(f, N);
    }
};

/// Written as Euler degrees [x, y, z]; a clone keeps the exact quaternion as [x, y, z, w].
template <>
struct FieldCodec<Quaternion> {
    static bool Read(const Json& j, Quaternion& v, ReadContext& ctx, const std::string& path);
    static Json Write(const Quaternion& v, WriteContext& ctx);
};

/// [r, g, b] or [r, g, b, a].
template <>
struct FieldCodec<Color> {
    static bool Read(const Json& j, Color& v, ReadContext& ctx, const std::string& path);
    static Json Write(const Color& v, WriteContext& ctx);
};

/// {"time": t, "value": v, "inTangent": a, "outTangent": b} (tangents 0 when left out, or
/// "Infinity" / "-Infinity" for a step), or [t, v] / [t, v, a, b].
template <>
struct FieldCodec<Keyframe> {
    static bool Read(const Json& j, Keyframe& v, ReadContext& ctx, const std::string& path);
    static Json Write(const Keyframe& v, WriteContext& ctx);
};

/// {"keys": [key, ...]}, keys as FieldCodec<Keyframe>; two keys at one time are refused.
template <>
struct FieldCodec<AnimationCurve> {
    static bool Read(const Json& j, AnimationCurve& v, ReadContext& ctx, const std::string& path);
    static Json Write(const AnimationCurve& v, WriteContext& ctx);
};

template <class E>
struct FieldCodec<std::vector<E>> {
    static bool Read(const Json& j, std::vector<E>& v, ReadContext& ctx, const std::string& path) {
        if (!j.is_array()) return ctx.Fail(path, "expected a list");
        std::vector<E> out;
        out.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            E e{};
            if (!FieldCodec<E>::Read(j[i], e, ctx, path + "/" + std::to_string(i))) return false;
            out.push_back(std::move(e));
        }
        v = std::move(out);
        return true;
    }
    static Json Write(const std::vector<E>& v, WriteContext& ctx) {
        Json out = Json::array();
        for (const auto& e : v) out.push_back(FieldCodec<E>::Write(E(e), ctx));
        return out;
    }
};

template <class T>
    requires std::is_base_of_v<Object, T>
struct FieldCodec<Ref<T>> {
    static bool Read(const Json& j, Ref<T>& v, ReadContext& ctx, const std::string& path) {
        Object* obj = nullptr;
        T* t = nullptr;
        if (!detail::ReadReference(j, obj, ctx, path) || !detail::ResolveAs<T>(obj, t, ctx, path)) return false;
        v = Ref<T>(t);
        return true;
    }
    static Json Write(const Ref<T>& v, WriteContext& ctx) { return detail::WriteReference(v.Get(), ctx); }
};

/// Raw pointers are read the same way; prefer Ref<T>, which reads none once the target dies.
template <class T>
    requires std::is_base_of_v<Object, T>
struct FieldCodec<T*> {
    static bool Read(const Json& j, T*& v, ReadContext& ctx, const std::string& path) {
        Object* obj = nullptr;
        return detail::ReadReference(j, obj, ctx, path) && detail::ResolveAs<T>(obj, v, ctx, path);
    }
    static Json Write(T* v, WriteContext& ctx) { return detail::WriteReference(v, ctx); }
};

/// A template by content path ("tests/templates/ball"), or null.
template <>
struct FieldCodec<TemplateRef> {
    static bool Read(const Json& j, TemplateRef& v, ReadContext& ctx, const std::string& path);
    static Json Write(const TemplateRef& v, WriteContext& ctx);
};

/// A resource by content path ("resources/words"), or null; the type needs a resource loader.
template <class R>
struct FieldCodec<std::shared_ptr<R>> {
    static bool Read(const Json& j, std::shared_ptr<R>& v, ReadContext& ctx, const std::string& path) {
        if (j.is_null()) {
            v = nullptr;
            return true;
        }
        if (j.is_object()) {
            std::shared_ptr<void> ext;
            if (!detail::ReadShared(j, ext, ctx, path)) return false;
            v = std::static_pointer_cast<R>(ext);
            return true;
        }
        if (!j.is_string()) return ctx.Fail(path, "expected a resource path or null");
        const std::string p = j.get<std::string>();
        if (!IsSafeContentPath(p)) return ctx.Fail(path, "not a valid content path");
        if (!ctx.resources || !ctx.resources->HasLoader<std::remove_const_t<R>>())
            return ctx.Fail(path, "no loader for this kind of resource");
        v = ctx.resources->LoadContent<std::remove_const_t<R>>(p);
        if (v) return true;
        if (ctx.resources->ExistsContent<std::remove_const_t<R>>(p)) return ctx.FailLogged();
        return ctx.Fail(path, "no resource \"" + p + "\"");
    }
    static Json Write(const std::shared_ptr<R>& v, WriteContext& ctx) {
        std::shared_ptr<void> erased = std::const_pointer_cast<std::remove_const_t<R>>(v);
        return detail::WriteShared(erased, ctx.resources && v ? ctx.resources->PathOf(v.get()) : std::string(), ctx);
    }
};

} // namespace engine
