/*
 * Turns scene and template JSON into live objects in two passes, and writes live trees back as
 * JSON of the same shape. ReadObject walks the document depth first, makes objects and components,
 * fills the id table and queues components in `pending`; ResolveFields then reads their fields,
 * once every id is known, and AddCompanions comes last. Each template instance gets a FileReader
 * of its own, finished before the outer file goes on. The first failure ends the build and is
 * logged by the reader of the file it occurred in. For writing, AssignIds numbers the whole tree
 * before WriteNode starts.
 */
#include "engine/scene/ContentBuilder.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// A template that contains itself would otherwise build forever.
constexpr int kMaxTemplateNesting = 16;

// ReadObject refuses any key outside this list, so a new object-level key must be added here as
// well as handled there.
constexpr std::array<std::string_view, 11> kObjectKeys = {"template", "id",       "name",       "tag",     "layer", "active",
                                                           "position", "rotation", "scale", "components", "children"};

// Extends a JSON pointer by one escaped step: At("/objects/0", "a/b") gives "/objects/0/a~1b", so
// the slash in the key is not taken for a level. The root is the empty string.
std::string At(const std::string& path, std::string_view key) { return path + "/" + JsonPointerKey(key); }
std::string At(const std::string& path, size_t index) { return path + "/" + std::to_string(index); }
} // namespace

/// Reads one file: makes its objects and components first, then reads their fields, so that
/// references may point forwards in the file.
struct FileReader {
    // A component whose fields are still unread. `node` points into the document instead of
    // copying it, so the document must stay alive and unchanged until ResolveFields has run.
    struct Pending {
        Component* component;
        const TypeInfo* info;
        const Json* node;
        std::string path;
    };

    FileReader(ContentBuilder& b, std::string display, int depth) : builder(b), display(std::move(display)) {
        ctx.registry = &b.m_registry;
        ctx.resources = &b.m_resources;
        ctx.templateDepth = depth;
    }

    ContentBuilder& builder;
    std::string display;
    ReadContext ctx;
    std::vector<Pending> pending;
    // Every component made from this file and the templates it instances, in the order made.
    std::vector<Ref<Component>> made;

    /// The companion hooks run only now, when every object's listed components exist, so a
    /// companion that a file lists is found rather than added twice.
    void AddCompanions() const {
        // Goes in creation order. A component that a hook adds does not enter `made`, so this loop
        // does not call its hook in turn.
        for (const Ref<Component>& c : made)
            if (c) c->AddCompanions();
    }

    // Stays silent when the error was already logged, as when a nested template reported its own.
    void Report() const {
        if (ctx.errorLogged) return;
        LogContentError(display, ctx.errorPath.empty() ? "/" : ctx.errorPath, ctx.error);
    }

    // Objects and components share one id table per file, so a component cannot reuse an object's
    // id. A missing id is fine, an empty one is not. On a duplicate, emplace keeps the first entry
    // and answers false.
    bool AddId(const Json& node, const std::string& path, Object* target) {
        auto it = node.find("id");
        if (it == node.end()) return true;
        if (!it->is_string() || it->get<std::string>().empty()) return ctx.Fail(At(path, "id"), "expected text");
        const std::string id = it->get<std::string>();
        if (!ctx.ids.emplace(id, target).second) return ctx.Fail(At(path, "id"), "the id \"" + id + "\" is used twice in this file");
        return true;
    }

    GameObject* InstanceOf(const Json& value, const std::string& path) {
        if (!value.is_string() || !IsSafeContentPath(value.get<std::string>())) {
            ctx.Fail(path, "expected a template path");
            return nullptr;
        }
        const std::string p = value.get<std::string>();
        // The outermost file has depth 0 and each template inside adds one, so a reader at depth
        // 16 may not open another. A template that contains itself ends here.
        if (ctx.templateDepth >= kMaxTemplateNesting) {
            ctx.Fail(path, "templates nest deeper than " + std::to_string(kMaxTemplateNesting) + " levels");
            return nullptr;
        }
        TemplateRef t = builder.m_resources.LoadContent<Template>(p);
        // A null handle has two causes. If the file exists, the load is taken to have logged its
        // own error and this one is only marked; otherwise the missing name is reported at this
        // path.
        if (!t) {
            if (builder.m_resources.ExistsContent<Template>(p)) ctx.FailLogged();
            else ctx.Fail(path, "no template \"" + p + "\"");
            return nullptr;
        }
        // A separate reader keeps the template's ids apart, so two instances of one template in a
        // scene do not clash. Its fields are resolved before returning, against its own ids and
        // not those of the outer file.
        FileReader inner(builder, t->GetDisplayName(), ctx.templateDepth + 1);
        GameObject* go = inner.ReadObject(t->GetRoot(), "", nullptr);
        if (!go || !inner.ResolveFields()) {
            inner.Report();
            ctx.FailLogged();
            return nullptr;
        }
        // The instance's own keys may list more components on its root: its hooks wait for them.
        made.insert(made.end(), inner.made.begin(), inner.made.end());
        return go;
    }

    GameObject* ReadObject(const Json& node, const std::string& path, Transform* parent) {
        if (!node.is_object()) {
            ctx.Fail(path, "expected an object");
            return nullptr;
        }
        // Keys are checked before anything is created, so a misspelt "postion" is an error with
        // its path instead of being silently ignored.
        for (auto it = node.begin(); it != node.end(); ++it)
            if (std::find(kObjectKeys.begin(), kObjectKeys.end(), it.key()) == kObjectKeys.end()) {
                ctx.Fail(At(path, it.key()), "unknown key");
                return nullptr;
            }
        auto name = node.find("name");
        if (name != node.end() && !name->is_string()) {
            ctx.Fail(At(path, "name"), "expected text");
            return nullptr;
        }

        GameObject* go = nullptr;
        // For an instance, the keys below work on the root the template built: an absent key
        // leaves the template's value, while "components" and "children" add to what is there.
        if (auto t = node.find("template"); t != node.end()) {
            go = InstanceOf(*t, At(path, "template"));
            if (!go) return nullptr;
            if (name != node.end()) go->SetName(name->get<std::string>());
        } else {
            go = builder.m_world.CreateGameObject(name != node.end() ? name->get<std::string>() : "GameObject");
        }
        Transform& tr = go->GetTransform();
        // The parent is set first; position, rotation and scale below are then local to it.
        if (parent) tr.SetParent(parent, false);
        if (!AddId(node, path, go)) return nullptr;

        if (auto it = node.find("tag"); it != node.end()) {
            if (!it->is_string()) return Failed(At(path, "tag"), "expected text");
            go->SetTag(it->get<std::string>());
        }
        if (auto it = node.find("layer"); it != node.end()) {
            // A name is looked up and a negative answer means it is unknown. For the rest, the
            // type test comes before the conversion, so 32, 2.0 and true are all refused.
            int layer = -1;
            if (it->is_string()) {
                const std::string name = it->get<std::string>();
                if ((layer = builder.m_world.GetLayerNames().NameToLayer(name)) < 0)
                    return Failed(At(path, "layer"), "no layer named \"" + name + "\"");
            } else if (!it->is_number_integer() || (layer = it->get<int>()) < 0 || layer > 31) {
                return Failed(At(path, "layer"), "expected a layer from 0 to 31");
            }
            go->SetLayer(layer);
        }
        if (auto it = node.find("active"); it != node.end()) {
            if (!it->is_boolean()) return Failed(At(path, "active"), "expected true or false");
            go->SetActive(it->get<bool>()); // no callbacks while the build is open
        }
        if (auto it = node.find("position"); it != node.end()) {
            // Reads into a copy that starts from the present value and stores it only if the read
            // succeeded; rotation and scale do the same.
            Vector3 p = tr.GetLocalPosition();
            if (!FieldCodec<Vector3>::Read(*it, p, ctx, At(path, "position"))) return nullptr;
            tr.SetLocalPosition(p);
        }
        if (auto it = node.find("rotation"); it != node.end()) {
            Quaternion q = tr.GetLocalRotation();
            if (!FieldCodec<Quaternion>::Read(*it, q, ctx, At(path, "rotation"))) return nullptr;
            tr.SetLocalRotation(q);
        }
        if (auto it = node.find("scale"); it != node.end()) {
            Vector3 s = tr.GetLocalScale();
            if (!FieldCodec<Vector3>::Read(*it, s, ctx, At(path, "scale"))) return nullptr;
            tr.SetLocalScale(s);
        }
        if (auto it = node.find("components"); it != node.end()) {
            if (!it->is_array()) return Failed(At(path, "components"), "expected a list");
            for (size_t i = 0; i < it->size(); ++i)
                if (!ReadComponent((*it)[i], At(At(path, "components"), i), *go)) return nullptr;
        }
        if (auto it = node.find("children"); it != node.end()) {
            if (!it->is_array()) return Failed(At(path, "children"), "expected a list");
            for (size_t i = 0; i < it->size(); ++i)
                if (!ReadObject((*it)[i], At(At(path, "children"), i), &tr)) return nullptr;
        }
        return go;
    }

    GameObject* Failed(const std::string& path, std::string message) {
        ctx.Fail(path, std::move(message));
        return nullptr;
    }

    // Makes the component and applies its id and enabled flag at once. The other fields wait in
    // `pending`, because they may refer to objects that do not exist yet.
    bool ReadComponent(const Json& node, const std::string& path, GameObject& go) {
        if (!node.is_object()) return ctx.Fail(path, "expected an object");
        auto type = node.find("type");
        if (type == node.end()) return ctx.Fail(path, "missing the component \"type\"");
        if (!type->is_string()) return ctx.Fail(At(path, "type"), "expected text");
        const std::string name = type->get<std::string>();
        const TypeInfo* info = builder.m_registry.Find(name);
        if (!info || !info->isComponent) return ctx.Fail(At(path, "type"), "unknown component \"" + name + "\"");
        if (info->type == typeid(Transform))
            return ctx.Fail(At(path, "type"), "the Transform is set by the object's position, rotation and scale");
        if (!info->create) return ctx.Fail(At(path, "type"), name + " cannot be added from content");
        Component* c = go.AddComponent(info->create(), info->callbackMask, false);
        // AddComponent can refuse as well, so its result is tested before use.
        if (!c) return ctx.Fail(At(path, "type"), name + " cannot be added from content");
        made.emplace_back(c);
        if (!AddId(node, path, c)) return false;
        if (auto it = node.find("enabled"); it != node.end()) {
            auto* b = dynamic_cast<Behaviour*>(c);
            if (!b) return ctx.Fail(At(path, "enabled"), name + " has no enabled flag");
            if (!it->is_boolean()) return ctx.Fail(At(path, "enabled"), "expected true or false");
            b->SetEnabled(it->get<bool>());
        }
        pending.push_back({c, info, &node, path});
        return true;
    }

    bool ResolveFields() {
        for (const Pending& p : pending) {
            // The field readers take an untyped address, which info->self derives from the
            // Component pointer; the base pointer is not passed to them directly.
            void* self = p.info->self(p.component);
            // nlohmann::json keeps object keys sorted by default, so fields are set in name order,
            // whatever order the file has. A setter that depends on another field must allow for
            // that.
            for (auto it = p.node->begin(); it != p.node->end(); ++it) {
                const std::string& key = it.key();
                if (key == "type" || key == "id" || key == "enabled") continue;
                const std::string at = At(p.path, key);
                const FieldInfo* f = p.info->FindField(key);
                if (!f) return ctx.Fail(at, "unknown field of " + p.info->name);
                if (!f->read(self, it.value(), ctx, at)) return false;
            }
        }
        return true;
    }
};

bool ContentBuilder::BuildScene(const Json& doc, const std::string& display) {
    FileReader r(*this, display, 0);
    auto fail = [&](const std::string& path, std::string message) {
        r.ctx.Fail(path, std::move(message));
        r.Report();
        return false;
    };
    if (!doc.is_object()) return fail("/", "expected an object");
    // Checked before "objects" is looked up, so a misspelt {"object": []} fails instead of passing
    // as an empty scene.
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "objects") return fail(At("", it.key()), "unknown key");
    auto objects = doc.find("objects");
    if (objects == doc.end()) return true; // an empty scene
    if (!objects->is_array()) return fail("/objects", "expected a list");
    for (size_t i = 0; i < objects->size(); ++i)
        if (!r.ReadObject((*objects)[i], At("/objects", i), nullptr)) {
            r.Report();
            return false;
        }
    // Runs once, after the last root object, so an object may refer to any other in the list.
    if (!r.ResolveFields()) {
        r.Report();
        return false;
    }
    r.AddCompanions();
    return true;
}

GameObject* ContentBuilder::BuildTemplate(const Template& t, const std::vector<std::shared_ptr<void>>* externals) {
    FileReader r(*this, t.GetDisplayName(), 0);
    // Must be set before reading starts, since field readers are given only the context.
    r.ctx.externals = externals;
    GameObject* go = r.ReadObject(t.GetRoot(), "", nullptr);
    if (!go || !r.ResolveFields()) {
        r.Report();
        return nullptr;
    }
    r.AddCompanions();
    return go;
}

namespace {
std::string LocalId(int n) {
    std::string id("#");
    id += std::to_string(n);
    return id;
}

// Numbers an object, its components, then its children, with `next` shared by the whole walk. A
// root with a Transform, one collider and one child gives root and Transform "#0", collider "#1"
// and child "#2".
void AssignIds(const GameObject& go, WriteContext& ctx, int& next) {
    const std::string id = LocalId(next++);
    ctx.ids[&go] = id;
    for (const auto& c : go.GetAllComponents()) {
        if (c.get() == &go.GetTransform()) ctx.ids[c.get()] = id; // a transform ref reads back through its object
        else ctx.ids[c.get()] = LocalId(next++);
    }
    const Transform& t = go.GetTransform();
    for (int i = 0; i < t.GetChildCount(); ++i) AssignIds(t.GetChild(i)->GetGameObject(), ctx, next);
}

// Needs AssignIds to have covered the same tree: looking up an object without a number would add a
// blank entry to the table.
Json WriteNode(const GameObject& go, WriteContext& ctx) {
    const Transform& t = go.GetTransform();
    // Every object-level key is written, even at its default, and "template" is not: an instance
    // comes out as a full tree.
    Json n = Json::object();
    n["id"] = ctx.ids[&go];
    n["name"] = go.GetName();
    n["tag"] = go.GetTag();
    n["layer"] = go.GetLayer();
    n["active"] = go.IsActiveSelf();
    n["position"] = FieldCodec<Vector3>::Write(t.GetLocalPosition(), ctx);
    n["rotation"] = FieldCodec<Quaternion>::Write(t.GetLocalRotation(), ctx);
    n["scale"] = FieldCodec<Vector3>::Write(t.GetLocalScale(), ctx);
    Json comps = Json::array();
    for (const auto& cp : go.GetAllComponents()) {
        const Component& c = *cp;
        // The Transform is already written as position, rotation and scale, and ReadComponent
        // would refuse it in the list.
        if (&c == &t || !c.IsAlive()) continue;
        const TypeInfo* info = ctx.registry->FindFor(c);
        // Without `create` the component could not be rebuilt on reading, so it is skipped with a
        // warning and the rest of the tree is still copied.
        if (!info || !info->create) {
            LogWarning("WARNING: (" + go.GetName() + ") a component of a class that is not registered is left out of the copy", &go);
            continue;
        }
        Json cj = Json::object();
        cj["type"] = info->name;
        cj["id"] = ctx.ids[&c];
        if (auto* b = dynamic_cast<const Behaviour*>(&c)) cj["enabled"] = b->IsEnabled();
        const void* self = info->self(const_cast<Component*>(&c));
        // No registered field may be called "type", "id" or "enabled": it would overwrite the
        // entry made above, and ResolveFields would skip it.
        for (const FieldInfo& f : info->fields) cj[f.name] = f.write(self, ctx);
        comps.push_back(std::move(cj));
    }
    n["components"] = std::move(comps);
    Json children = Json::array();
    for (int i = 0; i < t.GetChildCount(); ++i) children.push_back(WriteNode(t.GetChild(i)->GetGameObject(), ctx));
    n["children"] = std::move(children);
    return n;
}
} // namespace

Json ContentBuilder::WriteTree(const GameObject& root, std::vector<std::shared_ptr<void>>* externals) const {
    WriteContext ctx;
    ctx.registry = &m_registry;
    ctx.resources = &m_resources;
    ctx.externals = externals;
    int next = 0;
    // All ids must exist before the first field is written, because a reference may point to an
    // object later in the tree. Numbering restarts at "#0" on each call.
    AssignIds(root, ctx, next);
    return WriteNode(root, ctx);
}

} // namespace engine
