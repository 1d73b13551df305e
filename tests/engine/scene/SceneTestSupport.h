/*
 * Collects component lifecycle calls as text in the running test: Journal passes each call to
 * Note, which appends to the list g_journal points at, and SceneFixture points it at its own list
 * for as long as it lives. Reading the list through TakeJournal also empties it, so each check
 * covers just the time since the previous one. The fixture registers the component types under the
 * names that scene files use, then offers helpers that write those files where its scene system
 * reads them.
 */
#pragma once
// Shared by the scene tests: a world with a scene system over a fresh content folder, and a few
// registered components that record what they see.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneSystem.h"
#include "engine/testing/WorldFixture.h"

namespace scenetest {

using namespace engine;

// Null outside a fixture's life, and Note then drops the line. There is one pointer for the whole
// program, so only one fixture can record at a time.
inline std::vector<std::string>* g_journal = nullptr;

inline void Note(const std::string& line) {
    if (g_journal) g_journal->push_back(line);
}

// Tomato is third in the list but has the value 7, so code that mixed up position and value would
// give 2 and be noticed.
enum class Fruit { Apple, Banana, Tomato = 7 };

struct Range {
    float min = 0;
    float max = 1;
};

/// Carries a field of every supported kind.
class Mover : public Behaviour {
public:
    float speed = 1;
    int count = 0;
    // Can hold integers above 2^53, which a double cannot represent exactly.
    std::int64_t big = 0;
    double ratio = 0;
    std::uint8_t small = 0;
    bool flag = false;
    std::string label;
    Vector2 v2{0};
    Vector3 dir{0};
    Vector4 v4{0};
    Quaternion turn{1, 0, 0, 0};
    Color tint;
    AnimationCurve curve;
    Fruit fruit = Fruit::Apple;
    std::vector<float> weights;
    std::vector<std::string> names;
    Range range;
    std::vector<Range> ranges;
    Ref<GameObject> target;
    Ref<Mover> buddy;
    // Unlike the Ref above, this pointer does not turn empty when its target is destroyed.
    Mover* rawBuddy = nullptr;
    Ref<Transform> anchor;
    std::vector<Ref<GameObject>> friends;
    TemplateRef effect;
    std::shared_ptr<TextAsset> notes;
    int GetLevel() const { return m_level; }
    // Setting 3 stores 30, whereas writing the field directly would leave 3. Passing the getter's
    // result back multiplies again, to 300.
    void SetLevel(int v) { m_level = v * 10; } // visible proof the setter ran

private:
    int m_level = 0;
};

/// Records its lifecycle; its Awake reports what it sees of its siblings.
class Journal : public Behaviour {
public:
    // Looks for a Mover on the same object while waking, which shows whether the sibling exists
    // and has its field values by then. The speed is cut to a whole number, so 2.5 is noted as 2.
    void Awake() override {
        std::string seen;
        if (const Mover* m = GetComponent<Mover>()) seen = " sees Mover speed " + std::to_string(int(m->speed));
        Note(GetName() + ".Awake" + seen);
        // Comes after the note, so this object's own Awake line precedes those of the objects it
        // spawns.
        if (spawn) Instantiate(*spawn);
    }
    void OnEnable() override { Note(GetName() + ".OnEnable"); }
    void Start() override { Note(GetName() + ".Start"); }
    void OnDisable() override { Note(GetName() + ".OnDisable"); }
    void OnDestroy() override { Note(GetName() + ".OnDestroy"); }

    /// Instantiated from Awake: objects made while a scene wakes.
    TemplateRef spawn;
    // Needs a current world that has a SceneSystem; neither is checked.
    GameObject* Instantiate(const Template& t) { return World::Current()->GetSystem<SceneSystem>()->Instantiate(t); }
};

/// A plain component (no enabled flag) with a per-frame handler.
class Spinner : public Component {
public:
    void Update() override { ++frames; }
    int frames = 0;
};

/// Never registered: clones leave it out.
class Unlisted : public Component {
public:
    int m_dummy = 0;
};

// The strings are the keys used in scene data, so renaming one breaks the files that use it. Fruit
// and Range come first because Mover has fields of those types.
inline void RegisterTestComponents(ComponentRegistry& r) {
    r.RegisterEnum<Fruit>("Fruit", {{"Apple", Fruit::Apple}, {"Banana", Fruit::Banana}, {"Tomato", Fruit::Tomato}});
    r.RegisterStruct<Range>("Range").Field("min", &Range::min).Field("max", &Range::max);
    r.Register<Mover>("Mover")
        .Field("speed", &Mover::speed)
        .Field("count", &Mover::count)
        .Field("big", &Mover::big)
        .Field("ratio", &Mover::ratio)
        .Field("small", &Mover::small)
        .Field("flag", &Mover::flag)
        .Field("label", &Mover::label)
        .Field("v2", &Mover::v2)
        .Field("dir", &Mover::dir)
        .Field("v4", &Mover::v4)
        .Field("turn", &Mover::turn)
        .Field("tint", &Mover::tint)
        .Field("curve", &Mover::curve)
        .Field("fruit", &Mover::fruit)
        .Field("weights", &Mover::weights)
        .Field("names", &Mover::names)
        .Field("range", &Mover::range)
        .Field("ranges", &Mover::ranges)
        .Field("target", &Mover::target)
        .Field("buddy", &Mover::buddy)
        .Field("rawBuddy", &Mover::rawBuddy)
        .Field("anchor", &Mover::anchor)
        .Field("friends", &Mover::friends)
        .Field("effect", &Mover::effect)
        .Field("notes", &Mover::notes)
        .Property("level", &Mover::GetLevel, &Mover::SetLevel);
    r.Register<Journal>("Journal").Field("spawn", &Journal::spawn);
    r.Register<Spinner>("Spinner").Field("frames", &Spinner::frames);
}

class SceneFixture : public test::WorldFixture {
protected:
    // Members are initialised before this body runs, so the content folder and the journal exist
    // by the time they are used.
    SceneFixture() {
        g_journal = &journal;
        system = &world().AddSystem<SceneSystem>(world(), content.Path());
        RegisterTestComponents(system->GetRegistry());
    }
    // The base fixture is torn down after this class's members. Components that report their end
    // that late find null instead of a destroyed list.
    ~SceneFixture() override { g_journal = nullptr; }

    /// Writes a file under the test's content folder.
    void Write(const std::string& rel, const std::string& text) {
        // Missing parent folders are created, and an existing file is replaced. The stream is a
        // temporary, so the text is flushed and closed before the call returns.
        std::filesystem::path p = std::filesystem::path(content.Path()) / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    void WriteScene(const std::string& name, const std::string& text) { Write("scenes/" + name + ".json", text); }
    // Takes the list as JSON text: ["Boot"] becomes {"scenes": ["Boot"]}. A test that needs a
    // malformed file calls Write directly.
    void WriteBuildList(const std::string& namesJson) { Write("build.json", "{\"scenes\": " + namesJson + "}"); }
    std::vector<std::string> TakeJournal() { return std::exchange(journal, {}); }
    // Returns the errors logged since the log was last cleared, in order, leaving out warnings and
    // other levels. The cast is there because log() is not const.
    std::vector<std::string> ErrorLines() const {
        std::vector<std::string> out;
        for (const LogLine& l : const_cast<SceneFixture*>(this)->log().Lines())
            if (l.level == LogLevel::Error) out.push_back(l.text);
        return out;
    }

    test::TempFolder content;
    // Owned by the world; this is only a shortcut to it.
    SceneSystem* system = nullptr;
    std::vector<std::string> journal;
};

using Lines = std::vector<std::string>;

} // namespace scenetest
