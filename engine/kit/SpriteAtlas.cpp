/*
 * Builds an atlas from a JSON description and its picture, then answers lookups by name. Load
 * reads and parses the text, loads the picture and hands both to FromJson, which fills in the
 * frames before the animations because each animation is checked against them. A failure at any
 * step gives up the whole atlas, so a caller gets a complete one or null.
 */
#include "engine/kit/SpriteAtlas.h"

#include <filesystem>

#include "engine/core/Check.h"

namespace engine {

namespace {

// The callers here drop the false and return null themselves, some through the comma operator.
bool Fail(const std::string& display, const std::string& path, const std::string& message) {
    LogContentError(display, path, message);
    return false;
}

} // namespace

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(const ContentFile& file) {
    std::string text;
    FAIL_IF_V(!ReadWholeFile(file.fullPath, text), nullptr, "ERROR: (" + file.display + ") cannot read the atlas");
    Json doc;
    if (!ParseContentJson(text, file.display, doc)) return nullptr;
    if (!doc.is_object() || !doc.contains("texture") || !doc["texture"].is_string()) {
        Fail(file.display, "/texture", "expected the file name of the atlas picture");
        return nullptr;
    }
    // The picture must sit beside the description: a bare file name, never a path.
    const std::string picture = doc["texture"].get<std::string>();
    if (picture.find('/') != std::string::npos || !IsSafeContentPath(picture)) {
        Fail(file.display, "/texture", "the picture must be a file name beside the atlas");
        return nullptr;
    }
    // Joined to the folder of the description, so the two files can move together.
    const std::filesystem::path full = std::filesystem::path(file.fullPath).parent_path() / picture;
    std::shared_ptr<Texture2D> tex = Texture2D::LoadFromFile(full.string());
    if (!tex) {
        Fail(file.display, "/texture", "cannot load the picture \"" + picture + "\"");
        return nullptr;
    }
    tex->SetName(file.name);
    return FromJson(doc, std::move(tex), file.display);
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::FromJson(const Json& doc, std::shared_ptr<Texture2D> texture,
                                                   const std::string& display) {
    FAIL_IF_V(!texture, nullptr, "ERROR: (" + display + ") the atlas has no picture");
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->m_texture = std::move(texture);
    const float th = float(atlas->m_texture->GetHeight());
    // Used for a section that is absent, so its loop runs zero times: a document without frames or
    // animations still gives an atlas holding just the picture.
    const Json empty = Json::object();
    const Json& frames = doc.is_object() && doc.contains("frames") ? doc["frames"] : empty;
    if (!frames.is_object()) return Fail(display, "/frames", "expected an object of frames"), nullptr;
    for (const auto& [name, r] : frames.items()) {
        const std::string path = "/frames/" + JsonPointerKey(name);
        if (!r.is_array() || r.size() != 4 || !r[0].is_number() || !r[1].is_number() || !r[2].is_number() ||
            !r[3].is_number())
            return Fail(display, path, "expected [x, y, width, height]"), nullptr;
        const float x = r[0].get<float>(), y = r[1].get<float>(), w = r[2].get<float>(), h = r[3].get<float>();
        // A frame may touch the edge: in a picture 64 wide, x 32 with width 32 passes and x 33
        // fails.
        if (w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > float(atlas->m_texture->GetWidth()) || y + h > th)
            return Fail(display, path, "the frame lies outside the picture"), nullptr;
        // In a picture 64 high, a frame with y 0 and height 16 is stored with y 48.
        atlas->m_frames[name] = Rect(x, th - y - h, w, h); // top-down rows to the texture's bottom-up ones
    }
    const Json& anims = doc.is_object() && doc.contains("animations") ? doc["animations"] : empty;
    if (!anims.is_object()) return Fail(display, "/animations", "expected an object of animations"), nullptr;
    for (const auto& [name, a] : anims.items()) {
        const std::string path = "/animations/" + JsonPointerKey(name);
        if (!a.is_object() || !a.contains("frames") || !a["frames"].is_array())
            return Fail(display, path, "expected {\"frames\": [...], \"fps\": n, \"loop\": true}"), nullptr;
        SpriteAnimation anim;
        anim.name = name;
        for (const Json& f : a["frames"]) {
            // A name may be listed more than once to hold a frame longer: twice in a row at 10
            // frames a second keeps it up for 0.2 seconds.
            if (!f.is_string() || !atlas->HasFrame(f.get<std::string>()))
                return Fail(display, path + "/frames", "names a frame the atlas lacks"), nullptr;
            anim.frames.push_back(f.get<std::string>());
        }
        // Without this key the default rate of the struct stays. Zero is refused here, as
        // PackedSprite stops an animation without a positive rate.
        if (a.contains("fps")) {
            if (!a["fps"].is_number() || a["fps"].get<float>() <= 0)
                return Fail(display, path + "/fps", "expected a positive frame rate"), nullptr;
            anim.fps = a["fps"].get<float>();
        }
        if (a.contains("loop")) {
            if (!a["loop"].is_boolean()) return Fail(display, path + "/loop", "expected true or false"), nullptr;
            anim.loop = a["loop"].get<bool>();
        }
        atlas->AddAnimation(std::move(anim));
    }
    return atlas;
}

// On an unknown name `out` keeps its old value, so test the result before reading it.
bool SpriteAtlas::GetFrame(std::string_view name, Rect& out) const {
    auto it = m_frames.find(std::string(name));
    if (it == m_frames.end()) return false;
    out = it->second;
    return true;
}

bool SpriteAtlas::HasFrame(std::string_view name) const { return m_frames.count(std::string(name)) != 0; }

// The pointer leads into m_animations, and a later AddAnimation may move the elements, so look it
// up again rather than keep it.
const SpriteAnimation* SpriteAtlas::FindAnimation(std::string_view name) const {
    for (const SpriteAnimation& a : m_animations)
        if (a.name == name) return &a;
    return nullptr;
}

// Names stay unique: a second animation of the same name takes over the first one's slot, and the
// order of the list is kept.
void SpriteAtlas::AddAnimation(SpriteAnimation animation) {
    for (SpriteAnimation& a : m_animations)
        if (a.name == animation.name) {
            a = std::move(animation);
            return;
        }
    m_animations.push_back(std::move(animation));
}

} // namespace engine
