/*
 * Converts field values to and from JSON: structs, enums, object references, shared handles,
 * curves, rotations, colours and templates. A reader returns false after recording the first error
 * in its context, and its callers pass that false straight up. Writers work in two modes: with no
 * externals list they produce what a file can hold, namely ids, paths and Euler angles; with one
 * they serve a clone, pushing outside objects and shared handles onto the list and writing their
 * index. Reading a clone back needs that same list, in the same order.
 */
#include "engine/scene/FieldCodec.h"

#include <cmath>
#include <limits>

#include "engine/scene/ComponentRegistry.h"

namespace engine {
namespace detail {

// Works without a registry and for unregistered types, since it only feeds error messages.
std::string TypeNameForMessage(const ComponentRegistry* registry, std::type_index type) {
    if (type == typeid(GameObject) || type == typeid(const GameObject)) return "GameObject";
    if (registry)
        if (const TypeInfo* t = registry->Find(type)) return t->name;
    return "component of the expected class";
}

// Fills a struct known only by its type index; value must point to an object of exactly that type.
// Fields missing from the JSON keep what they held, and on an error the fields read so far stay
// changed.
bool ReadStruct(const Json& j, void* value, std::type_index type, ReadContext& ctx, const std::string& path) {
    const TypeInfo* info = ctx.registry ? ctx.registry->Find(type) : nullptr;
    // Components are registered in the same place but are not plain values, so they are turned
    // away here along with unknown types.
    if (!info || info->isComponent) return ctx.Fail(path, "the type of this field is not registered");
    if (!j.is_object()) return ctx.Fail(path, "expected an object of " + info->name);
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string at = path + "/" + JsonPointerKey(it.key());
        const FieldInfo* f = info->FindField(it.key());
        if (!f) return ctx.Fail(at, "unknown field of " + info->name);
        // The field's reader gets the whole struct and finds its own member. A nested struct comes
        // back through this function with a longer path.
        if (!f->read(value, it.value(), ctx, at)) return false;
    }
    return true;
}

Json WriteStruct(const void* value, std::type_index type, WriteContext& ctx) {
    const TypeInfo* info = ctx.registry ? ctx.registry->Find(type) : nullptr;
    if (!info || info->isComponent) return nullptr;
    Json out = Json::object();
    // Every registered field is written, even one that still holds its default.
    for (const FieldInfo& f : info->fields) out[f.name] = f.write(value, ctx);
    return out;
}

bool ReadEnum(const Json& j, std::int64_t& value, std::type_index type, ReadContext& ctx, const std::string& path) {
    const EnumInfo* info = ctx.registry ? ctx.registry->FindEnum(type) : nullptr;
    // A number is taken as it stands, with or without a registered enum. That lets a value that
    // has no name, which WriteEnum stores as a number, be read back.
    if (j.is_number_integer()) {
        value = j.get<std::int64_t>();
        return true;
    }
    if (j.is_string() && info) {
        const std::string name = j.get<std::string>();
        for (const auto& [n, v] : info->values)
            if (n == name) {
                value = v;
                return true;
            }
        return ctx.Fail(path, "\"" + name + "\" is not a value of " + info->name);
    }
    return ctx.Fail(path, info ? "expected a name of " + info->name + " or a number" : "expected a number");
}

Json WriteEnum(std::int64_t value, std::type_index type, const WriteContext& ctx) {
    // The first name with this value wins, so of two names for one value only the earlier is ever
    // written.
    if (const EnumInfo* info = ctx.registry ? ctx.registry->FindEnum(type) : nullptr)
        for (const auto& [n, v] : info->values)
            if (v == value) return n;
    return value;
}

// Null is a valid answer and gives a null target with true; false means an error was recorded.
// Whether the object has the wanted type is for ResolveAs to decide afterwards.
bool ReadReference(const Json& j, Object*& out, ReadContext& ctx, const std::string& path) {
    out = nullptr;
    if (j.is_null()) return true;
    if (j.is_object() && j.size() == 1) {
        if (auto it = j.find("ref"); it != j.end() && it->is_string()) {
            const std::string id = it->get<std::string>();
            // All ids of the file must be in the context before references are read; an object
            // whose id is added later would be reported as missing.
            auto found = ctx.ids.find(id);
            if (found == ctx.ids.end()) return ctx.Fail(path, "no object or component with the id \"" + id + "\" in this file");
            out = found->second;
            return true;
        }
        // Without an externals list this form falls through to the general error, so a content
        // file cannot use it.
        if (auto it = j.find("external"); ctx.externals && it != j.end() && it->is_number_unsigned()) {
            size_t n = it->get<size_t>();
            if (n >= ctx.externals->size()) return ctx.Fail(path, "the reference is out of range");
            // The slot holds the target's anchor, not the object, so the object can die between
            // writing and reading.
            auto anchor = std::static_pointer_cast<detail::Anchor>((*ctx.externals)[n]);
            out = anchor ? anchor->object : nullptr; // destroyed meanwhile: none
            return true;
        }
    }
    return ctx.Fail(path, "expected a reference {\"ref\": id} or null");
}

Json WriteReference(const Object* target, WriteContext& ctx) {
    if (!target || !target->IsAlive()) return nullptr;
    // Tried before the externals so that a reference inside the cloned tree is written as an id
    // and leads to the copy, while only targets outside it keep pointing at the original.
    if (auto it = ctx.ids.find(target); it != ctx.ids.end()) return Json{{"ref", it->second}};
    if (ctx.externals) {
        ctx.externals->push_back(std::static_pointer_cast<void>(target->GetAnchor()));
        // The index is that of the entry just pushed: with two entries already there, the new one
        // is 2.
        return Json{{"external", ctx.externals->size() - 1}};
    }
    return nullptr; // outside what is written: a file cannot point there
}

// The caller's buffer must hold maxCount floats. Places beyond the list's length are not touched,
// so defaults put there beforehand survive; count is set only on success.
bool ReadFloats(const Json& j, float* out, int minCount, int maxCount, int& count, ReadContext& ctx,
                const std::string& path, const char* expected) {
    if (!j.is_array() || int(j.size()) < minCount || int(j.size()) > maxCount) return ctx.Fail(path, expected);
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return ctx.Fail(path, expected);
        out[i] = float(j[i].get<double>());
    }
    count = int(j.size());
    return true;
}

Json WriteFloats(const float* v, int count) {
    Json out = Json::array();
    for (int i = 0; i < count; ++i) out.push_back(v[i]);
    return out;
}

// Callers deal with null and text themselves and pass only objects here. References and handles
// share one numbering, but their slots hold different things, so an index must be read by the kind
// of field that wrote it.
bool ReadShared(const Json& j, std::shared_ptr<void>& out, ReadContext& ctx, const std::string& path) {
    if (auto it = j.find("external"); ctx.externals && j.size() == 1 && it != j.end() && it->is_number_unsigned()) {
        size_t n = it->get<size_t>();
        if (n >= ctx.externals->size()) return ctx.Fail(path, "the reference is out of range");
        out = (*ctx.externals)[n];
        return true;
    }
    return ctx.Fail(path, "expected a content path or null");
}

Json WriteShared(const std::shared_ptr<void>& v, const std::string& contentPath, WriteContext& ctx) {
    if (!v) return nullptr;
    // Checked before the path so that a clone gets this very pointer even when the object could be
    // loaded again from content.
    if (ctx.externals) { // a clone shares the very same object, even one made in code
        ctx.externals->push_back(v);
        return Json{{"external", ctx.externals->size() - 1}};
    }
    // An object with no content path cannot be named in a file, so its field is written as null.
    if (contentPath.empty()) return nullptr;
    return contentPath;
}

/// A tangent is a number, or "Infinity" / "-Infinity" for a step (JSON has no infinity).
bool ReadTangent(const Json& j, float& out, ReadContext& ctx, const std::string& path) {
    if (j.is_string() && (j == "Infinity" || j == "-Infinity")) {
        // The sign is kept because it sets the direction: "-Infinity" gives -1 times infinity.
        out = (j == "Infinity" ? 1.0f : -1.0f) * std::numeric_limits<float>::infinity();
        return true;
    }
    if (!j.is_number()) return ctx.Fail(path, "expected a number, \"Infinity\" or \"-Infinity\"");
    out = j.get<float>();
    return true;
}

Json WriteTangent(float v) {
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    return v;
}

} // namespace detail

bool FieldCodec<Keyframe>::Read(const Json& j, Keyframe& k, ReadContext& ctx, const std::string& path) {
    // Starts from a default key, so tangents left out do not keep values from an earlier use of k.
    k = Keyframe();
    if (j.is_array()) {
        if (j.size() != 2 && j.size() != 4) return ctx.Fail(path, "expected [time, value] or [time, value, in, out]");
        // The chain stops at the first bad entry. [1, 90] reads the time and value only; [1, 90,
        // 0, 0] goes on to the tangents, which may also be "Infinity".
        return FieldCodec<float>::Read(j[0], k.time, ctx, path + "/0") &&
               FieldCodec<float>::Read(j[1], k.value, ctx, path + "/1") &&
               (j.size() == 2 || (detail::ReadTangent(j[2], k.inTangent, ctx, path + "/2") &&
                                  detail::ReadTangent(j[3], k.outTangent, ctx, path + "/3")));
    }
    if (!j.is_object()) return ctx.Fail(path, "expected a key");
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string at = path + "/" + JsonPointerKey(it.key());
        bool ok = true;
        if (it.key() == "time") ok = FieldCodec<float>::Read(*it, k.time, ctx, at);
        else if (it.key() == "value") ok = FieldCodec<float>::Read(*it, k.value, ctx, at);
        else if (it.key() == "inTangent") ok = detail::ReadTangent(*it, k.inTangent, ctx, at);
        else if (it.key() == "outTangent") ok = detail::ReadTangent(*it, k.outTangent, ctx, at);
        else ok = ctx.Fail(at, "unknown key");
        if (!ok) return false;
    }
    // Checked on the JSON because the key itself cannot tell a missing time from one given as the
    // default.
    if (!j.contains("time") || !j.contains("value")) return ctx.Fail(path, "a key needs a time and a value");
    if (!std::isfinite(k.time)) return ctx.Fail(path, "a key needs a finite time");
    return true;
}

Json FieldCodec<Keyframe>::Write(const Keyframe& k, WriteContext&) {
    return Json{{"time", k.time},
                {"value", k.value},
                {"inTangent", detail::WriteTangent(k.inTangent)},
                {"outTangent", detail::WriteTangent(k.outTangent)}};
}

// An empty object is accepted and gives a curve without keys. The target is replaced only at the
// very end, so a failed read leaves the old curve in place.
bool FieldCodec<AnimationCurve>::Read(const Json& j, AnimationCurve& v, ReadContext& ctx, const std::string& path) {
    if (!j.is_object()) return ctx.Fail(path, "expected a curve {\"keys\": [...]}");
    std::vector<Keyframe> keys;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string at = path + "/" + JsonPointerKey(it.key());
        if (it.key() != "keys") return ctx.Fail(at, "unknown key");
        if (!FieldCodec<std::vector<Keyframe>>::Read(*it, keys, ctx, at)) return false;
    }
    AnimationCurve curve(keys);
    // The curve keeps the first of keys that share a time: say so rather than drop one quietly.
    if (curve.KeyCount() != int(keys.size())) return ctx.Fail(path + "/keys", "two keys at the same time");
    v = std::move(curve);
    return true;
}

Json FieldCodec<AnimationCurve>::Write(const AnimationCurve& v, WriteContext& ctx) {
    return Json{{"keys", FieldCodec<std::vector<Keyframe>>::Write(v.GetKeys(), ctx)}};
}

// The number of entries alone picks the form: three are Euler degrees, four are x, y, z, w. Values
// of the first form go through math::Euler, those of the second are used directly.
bool FieldCodec<Quaternion>::Read(const Json& j, Quaternion& v, ReadContext& ctx, const std::string& path) {
    float f[4] = {};
    int n = 0;
    if (!detail::ReadFloats(j, f, 3, 4, n, ctx, path, "expected Euler degrees [x, y, z]")) return false;
    if (n == 3) {
        v = math::Euler(Vector3(f[0], f[1], f[2]));
    } else {
        // The constructor takes w first, while the list stores it last, hence f[3] in front.
        Quaternion q(f[3], f[0], f[1], f[2]);
        // Normalising divides by the length, so a list like [0, 0, 0, 0] has to be refused before
        // that.
        if (glm::length(q) < 1e-6f) return ctx.Fail(path, "expected Euler degrees [x, y, z]");
        v = glm::normalize(q);
    }
    return true;
}

Json FieldCodec<Quaternion>::Write(const Quaternion& v, WriteContext& ctx) {
    // Turning a rotation into angles and back can shift it slightly, which a clone avoids by
    // storing the four components.
    if (ctx.externals) {
        const float f[4] = {v.x, v.y, v.z, v.w};
        return detail::WriteFloats(f, 4);
    }
    Vector3 e = math::EulerAngles(v);
    return detail::WriteFloats(&e[0], 3);
}

bool FieldCodec<Color>::Read(const Json& j, Color& v, ReadContext& ctx, const std::string& path) {
    // Alpha starts at 1 and ReadFloats leaves it alone when only three numbers are given, so [1,
    // 0, 0] reads as opaque red.
    float f[4] = {0, 0, 0, 1};
    int n = 0;
    if (!detail::ReadFloats(j, f, 3, 4, n, ctx, path, "expected a colour [r, g, b] or [r, g, b, a]")) return false;
    v = Color(f[0], f[1], f[2], f[3]);
    return true;
}

Json FieldCodec<Color>::Write(const Color& v, WriteContext&) {
    const float f[4] = {v.r, v.g, v.b, v.a};
    return detail::WriteFloats(f, 4);
}

bool FieldCodec<TemplateRef>::Read(const Json& j, TemplateRef& v, ReadContext& ctx, const std::string& path) {
    if (j.is_null()) {
        v = nullptr;
        return true;
    }
    if (j.is_object()) {
        std::shared_ptr<void> ext;
        if (!detail::ReadShared(j, ext, ctx, path)) return false;
        // Puts back the const that Write removed. As the handle is untyped, slot n must hold a
        // template.
        v = std::static_pointer_cast<const Template>(ext);
        return true;
    }
    if (!j.is_string()) return ctx.Fail(path, "expected a template path or null");
    const std::string p = j.get<std::string>();
    // The path is checked before the cache is asked to load anything by it.
    if (!IsSafeContentPath(p)) return ctx.Fail(path, "not a valid content path");
    if (!ctx.resources) return ctx.Fail(path, "no template \"" + p + "\"");
    v = ctx.resources->LoadContent<Template>(p);
    if (v) return true;
    // A null result has two causes. If the template exists, its load failed and counts as already
    // logged; if not, the error is recorded here for the field that names it.
    if (ctx.resources->ExistsContent<Template>(p)) return ctx.FailLogged();
    return ctx.Fail(path, "no template \"" + p + "\"");
}

Json FieldCodec<TemplateRef>::Write(const TemplateRef& v, WriteContext& ctx) {
    if (!v) return nullptr;
    // An untyped shared handle cannot be made from a pointer to const, so const is cast away for
    // the trip only. The null check above must come first, because GetPath is called on the
    // template.
    return detail::WriteShared(std::const_pointer_cast<Template>(v), v->GetPath(), ctx);
}

} // namespace engine
