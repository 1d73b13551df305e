// Reading scenes and templates: every kind of field, references within a file, templates that
// wake inside Instantiate, and copies of live objects.
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "engine/core/Application.h"
#include "engine/scene/Instantiate.h"

using namespace scenetest;

namespace {

/// Needs a Mover beside it and adds one when its object has none.
class NeedsMover : public Behaviour {
public:
    // Looks before it adds, so a Mover that the file lists is used and not doubled. This works
    // only because the hook runs after the listed components have been made.
    void AddCompanions() override {
        if (!GetComponent<Mover>()) GetGameObject().AddComponent<Mover>();
    }
};

class SceneFilesTest : public SceneFixture {
protected:
    SceneFilesTest() {
        // Files name their components by text, so a class must be registered before a scene or
        // template that lists it is read.
        system->GetRegistry().Register<NeedsMover>("NeedsMover");
        WriteBuildList(R"(["Main", "Other"])");
        Write("resources/notes.txt", "line one\nline two");
        Write("templates/spark.json", R"({"name": "p_Spark", "components": [{"type": "Spinner"}]})");
    }
    // Null when there is no such object or it has no Mover.
    Mover* MoverOf(const char* name) {
        GameObject* go = world().Find(name);
        return go ? go->GetComponent<Mover>() : nullptr;
    }
};

TEST_F(SceneFilesTest, EveryFieldKindReadsItsValue) {
    WriteScene("Main", R"({"objects": [{
        "name": "M", "tag": "Player", "layer": 8, "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
        "components": [{"type": "Mover", "enabled": false,
            "speed": 2.5, "count": -4, "big": 9007199254740993, "ratio": 0.125, "small": 255, "flag": true,
            "label": "hello", "v2": [1, 2], "dir": [0, 1, 0], "v4": [1, 2, 3, 4], "turn": [90, 0, 0],
            "tint": [1, 0.5, 0.25],
            "curve": {"keys": [{"time": 1, "value": 4, "inTangent": -2}, {"time": 0, "value": 2}]}, "fruit": "Tomato", "weights": [1, 2.5], "names": ["a", "b"],
            "range": {"min": 2, "max": 3}, "ranges": [{"max": 9}, {"min": -1}],
            "effect": "templates/spark", "notes": "resources/notes", "level": 4}]}]})");
    ASSERT_TRUE(system->LoadScene("Main"));
    EXPECT_EQ(ErrorLines(), Lines{});
    GameObject* go = world().Find("M");
    ASSERT_TRUE(go);
    EXPECT_EQ(go->GetTag(), "Player");
    EXPECT_EQ(go->GetLayer(), 8);
    EXPECT_EQ(go->GetTransform().GetLocalPosition(), Vector3(1, 2, 3));
    // The file gives degrees, but the angle is read back from a rotation, so it is compared with a
    // tolerance.
    EXPECT_NEAR(go->GetTransform().GetEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(go->GetTransform().GetLocalScale(), Vector3(2));
    Mover* m = go->GetComponent<Mover>();
    ASSERT_TRUE(m);
    EXPECT_FALSE(m->IsEnabled());
    EXPECT_FALSE(m->IsActiveAndEnabled());
    EXPECT_FLOAT_EQ(m->speed, 2.5f);
    EXPECT_EQ(m->count, -4);
    // This is 2^53 + 1, the first whole number that a double cannot hold. Read through a double it
    // would come out as 9007199254740992.
    EXPECT_EQ(m->big, 9007199254740993LL) << "64-bit values must not pass through a double";
    EXPECT_DOUBLE_EQ(m->ratio, 0.125);
    EXPECT_EQ(m->small, 255);
    EXPECT_TRUE(m->flag);
    EXPECT_EQ(m->label, "hello");
    EXPECT_EQ(m->v2, Vector2(1, 2));
    EXPECT_EQ(m->dir, Vector3(0, 1, 0));
    EXPECT_EQ(m->v4, Vector4(1, 2, 3, 4));
    EXPECT_NEAR(math::EulerAngles(m->turn).x, 90.0f, 1e-3f);
    // The file gives three numbers, and the missing alpha becomes 1.
    EXPECT_EQ(m->tint, Color(1, 0.5f, 0.25f, 1));
    ASSERT_EQ(m->curve.KeyCount(), 2) << "keys in time order, tangents 0 unless given";
    // The file lists the key at time 1 first, so key 0 here is the second one in the file.
    EXPECT_EQ(m->curve.GetKey(0).time, 0);
    EXPECT_EQ(m->curve.GetKey(0).value, 2);
    EXPECT_EQ(m->curve.GetKey(0).outTangent, 0);
    EXPECT_EQ(m->curve.GetKey(1).inTangent, -2);
    EXPECT_EQ(m->fruit, Fruit::Tomato);
    EXPECT_EQ(m->weights, (std::vector<float>{1, 2.5f}));
    EXPECT_EQ(m->names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(m->range.min, 2);
    EXPECT_EQ(m->range.max, 3);
    ASSERT_EQ(m->ranges.size(), 2u);
    EXPECT_EQ(m->ranges[0].min, 0) << "a struct keeps the defaults of what the file leaves out";
    EXPECT_EQ(m->ranges[0].max, 9);
    EXPECT_EQ(m->ranges[1].min, -1);
    ASSERT_TRUE(m->effect);
    EXPECT_EQ(m->effect->GetName(), "p_Spark");
    ASSERT_TRUE(m->notes);
    EXPECT_EQ(m->notes->text, "line one\nline two");
    EXPECT_EQ(m->GetLevel(), 40) << "properties go through their setter";
}

TEST_F(SceneFilesTest, ACurveIsWrittenAsItsKeysAndReadsBackTheSame) {
    // Given with the later key first; the text expected below starts at time 0. JSON has no number
    // for infinity, so that tangent is written as the text "-Infinity" and must be read back from
    // it.
    const AnimationCurve curve({Keyframe(0.5f, 2, -1, 3), Keyframe(0, 1, 0, -Mathf::Infinity)});
    WriteContext wc;
    const Json j = FieldCodec<AnimationCurve>::Write(curve, wc);
    EXPECT_EQ(j, Json::parse(R"({"keys": [{"time": 0, "value": 1, "inTangent": 0, "outTangent": "-Infinity"},
                                          {"time": 0.5, "value": 2, "inTangent": -1, "outTangent": 3}]})"));
    ReadContext rc;
    AnimationCurve back;
    ASSERT_TRUE(FieldCodec<AnimationCurve>::Read(j, back, rc, ""));
    ASSERT_EQ(back.KeyCount(), 2);
    // Compared exactly: the values are ones that a float holds without rounding, and an infinity
    // equals itself.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(back.GetKey(i).time, curve.GetKey(i).time);
        EXPECT_EQ(back.GetKey(i).value, curve.GetKey(i).value);
        EXPECT_EQ(back.GetKey(i).inTangent, curve.GetKey(i).inTangent);
        EXPECT_EQ(back.GetKey(i).outTangent, curve.GetKey(i).outTangent);
    }
}

TEST_F(SceneFilesTest, EnumsReadByNameOrNumber) {
    // The number 1 and the name Banana stand for the same value.
    WriteScene("Main", R"({"objects": [{"name": "A", "components": [{"type": "Mover", "fruit": 1}]},
                                       {"name": "B", "components": [{"type": "Mover", "fruit": "Banana"}]}]})");
    ASSERT_TRUE(system->LoadScene("Main"));
    EXPECT_EQ(MoverOf("A")->fruit, Fruit::Banana);
    EXPECT_EQ(MoverOf("B")->fruit, Fruit::Banana);
}

TEST_F(SceneFilesTest, ReferencesResolveWithinTheFileForwardsAndBackwards) {
    // A uses ids that are defined further down (c, moverB, b), and B uses moverA from above.
    // References can therefore be filled in only once the objects and components of the whole file
    // exist.
    WriteScene("Main", R"({"objects": [
        {"name": "A", "id": "a", "components": [{"type": "Mover", "id": "moverA",
            "target": {"ref": "c"}, "buddy": {"ref": "moverB"}, "rawBuddy": {"ref": "b"}, "anchor": {"ref": "c"},
            "friends": [{"ref": "b"}, null, {"ref": "moverA"}]}]},
        {"name": "B", "id": "b", "components": [{"type": "Mover", "id": "moverB", "target": {"ref": "moverA"}, "buddy": null}],
         "children": [{"name": "C", "id": "c"}]}]})");
    ASSERT_TRUE(system->LoadScene("Main"));
    EXPECT_EQ(ErrorLines(), Lines{});
    GameObject* b = world().Find("B");
    GameObject* c = world().Find("C");
    Mover* ma = MoverOf("A");
    Mover* mb = MoverOf("B");
    ASSERT_TRUE(ma && mb && c);
    EXPECT_EQ(ma->target.Get(), c) << "an object id";
    EXPECT_EQ(ma->buddy.Get(), mb) << "a component id";
    EXPECT_EQ(ma->rawBuddy, mb) << "an object id read as the object's component of the field's class";
    EXPECT_EQ(ma->anchor.Get(), &c->GetTransform());
    // The null in the middle keeps its place, so the entries after it do not move up.
    ASSERT_EQ(ma->friends.size(), 3u);
    EXPECT_EQ(ma->friends[0].Get(), b);
    EXPECT_FALSE(ma->friends[1]);
    EXPECT_EQ(ma->friends[2].Get(), &ma->GetGameObject()) << "a component id read as its object";
    EXPECT_EQ(mb->target.Get(), &ma->GetGameObject());
    EXPECT_FALSE(mb->buddy);
    EXPECT_EQ(c->GetTransform().GetParent(), &b->GetTransform());
}

TEST_F(SceneFilesTest, TemplateCopyIsNamedCloneAndWakesInsideTheCall) {
    // Journal is listed before Mover, so its Awake can report speed 7 only if the later component
    // was already made and read. The ids self and core are repeated in each copy made from this
    // template.
    Write("templates/ball.json", R"({"name": "p_Ball", "position": [0, 0, 1],
        "components": [{"type": "Journal"}, {"type": "Mover", "id": "self", "speed": 7, "buddy": {"ref": "self"},
                        "target": {"ref": "core"}}],
        "children": [{"name": "Core", "id": "core", "components": [{"type": "Journal"}]}]})");
    TemplateRef t = system->LoadTemplate("templates/ball");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->GetName(), "p_Ball");
    GameObject* parent = Make("Parent");
    // Moved away from the origin to tell local from world position: the template's (0, 0, 1) under
    // (10, 0, 0) must end at (10, 0, 1).
    parent->GetTransform().SetPosition({10, 0, 0});

    GameObject* a = Instantiate(t, &parent->GetTransform());
    ASSERT_TRUE(a);
    EXPECT_EQ(a->GetName(), "p_Ball(Clone)");
    EXPECT_EQ(a->GetTransform().Find("Core")->GetGameObject().GetName(), "Core") << "only the root is renamed";
    // One object at a time from the root down: its Awake and OnEnable come before those of its
    // child.
    EXPECT_EQ(TakeJournal(), (Lines{"p_Ball(Clone).Awake sees Mover speed 7", "p_Ball(Clone).OnEnable", "Core.Awake",
                                    "Core.OnEnable"}))
        << "woken inside Instantiate, each Awake seeing its siblings with their fields read";
    EXPECT_EQ(a->GetTransform().GetParent(), &parent->GetTransform());
    EXPECT_EQ(a->GetTransform().GetPosition(), Vector3(10, 0, 1)) << "the template's local pose under the parent";

    // The position given here replaces the template's own (0, 0, 1) and is not added to it.
    GameObject* b = Instantiate(t, Vector3(0, 5, 0), math::Euler(0, 90, 0));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->GetTransform().GetPosition(), Vector3(0, 5, 0));
    EXPECT_NEAR(b->GetTransform().GetEulerAngles().y, 90.0f, 1e-3f);
    Mover* ma = a->GetComponent<Mover>();
    Mover* mb = b->GetComponent<Mover>();
    EXPECT_EQ(ma->buddy.Get(), ma) << "references inside a copy point into that copy";
    // With two copies alive, a lookup by id that was shared between them would make one copy point
    // into the other.
    EXPECT_EQ(mb->buddy.Get(), mb);
    EXPECT_EQ(ma->target.Get(), &a->GetTransform().Find("Core")->GetGameObject());
    EXPECT_EQ(mb->target.Get(), &b->GetTransform().Find("Core")->GetGameObject());
    // Drops the lines from waking the second copy, so that only the Start lines of the next frame
    // remain.
    TakeJournal();
    Step();
    EXPECT_EQ(TakeJournal(), (Lines{"p_Ball(Clone).Start", "Core.Start", "p_Ball(Clone).Start", "Core.Start"}));
}

TEST_F(SceneFilesTest, ComponentsFromTheRegistryGetTheirPerFrameCalls) {
    TemplateRef t = system->LoadTemplate("templates/spark");
    ASSERT_TRUE(t);
    GameObject* go = Instantiate(t);
    StepFrames(3);
    // This Spinner was made from its name in a file, so the registry has to know which per-frame
    // calls the class takes. Without them frames would stay at 0.
    EXPECT_EQ(go->GetComponent<Spinner>()->frames, 3) << "the callback mask is the class's own";
}

TEST_F(SceneFilesTest, EveryWakingOfASceneComesBeforeAnyStart) {
    Write("templates/spawned.json", R"({"name": "Spawned", "components": [{"type": "Journal"}]})");
    // One's Journal creates a template copy while it wakes, so a new object appears in the middle
    // of waking the scene. Two is inactive and must stay silent throughout.
    WriteScene("Main", R"({"objects": [
        {"name": "One", "components": [{"type": "Journal", "spawn": "templates/spawned"}]},
        {"name": "Two", "active": false, "components": [{"type": "Journal"}]},
        {"name": "Three", "components": [{"type": "Mover", "speed": 3}, {"type": "Journal"}],
         "children": [{"name": "Four", "components": [{"type": "Journal"}]}]}]})");
    ASSERT_TRUE(system->LoadScene("Main"));
    // The spawned copy wakes fully inside One.Awake, which is why its two lines stand between
    // One.Awake and One.OnEnable. Then the rest of the scene wakes in file order, parent before
    // child.
    EXPECT_EQ(TakeJournal(), (Lines{"One.Awake", "Spawned(Clone).Awake", "Spawned(Clone).OnEnable", "One.OnEnable",
                                    "Three.Awake sees Mover speed 3", "Three.OnEnable", "Four.Awake", "Four.OnEnable"}))
        << "an inactive object does not wake";
    Step();
    // Start follows the order in which the objects were enabled, so the spawned copy comes before
    // One, which created it.
    EXPECT_EQ(TakeJournal(), (Lines{"Spawned(Clone).Start", "One.Start", "Three.Start", "Four.Start"}));
}

TEST_F(SceneFilesTest, TemplateInstancesInASceneTakeTheirOverrides) {
    Write("templates/crate.json", R"({"name": "Crate", "tag": "Box", "components": [{"type": "Mover", "id": "m", "buddy": {"ref": "m"}}]})");
    // The template is used twice, so its id m exists twice in the finished scene. That is no
    // clash, since the ids of a template are kept apart for each instance and from the scene's
    // own.
    WriteScene("Main", R"({"objects": [
        {"template": "templates/crate", "id": "first", "position": [1, 0, 0]},
        {"template": "templates/crate", "name": "Second", "layer": 3,
         "components": [{"type": "Mover", "target": {"ref": "first"}}]}]})");
    ASSERT_TRUE(system->LoadScene("Main"));
    EXPECT_EQ(ErrorLines(), Lines{});
    // An instance in a scene keeps the template's plain name, without the (Clone) that Instantiate
    // adds.
    GameObject* first = world().Find("Crate");
    GameObject* second = world().Find("Second");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->GetTag(), "Box");
    EXPECT_EQ(first->GetTransform().GetPosition(), Vector3(1, 0, 0));
    EXPECT_EQ(second->GetLayer(), 3);
    auto movers = second->GetComponents<Mover>();
    ASSERT_EQ(movers.size(), 2u) << "components listed on the instance come after the template's";
    EXPECT_EQ(movers[0]->buddy.Get(), movers[0]) << "the template's own ids stay its own";
    EXPECT_EQ(movers[1]->target.Get(), first) << "the instance's id belongs to the scene";
}

TEST_F(SceneFilesTest, CompanionHooksRunOnceEveryListedComponentExists) {
    Write("templates/needy.json", R"({"name": "Needy", "components": [{"type": "NeedsMover"}]})");
    // NeedsMover comes before Mover in the first object, and in the second the Mover is listed
    // only on the instance. If the hook ran as soon as its component was made, both would end up
    // with two Movers.
    WriteScene("Main", R"({"objects": [
        {"name": "Listed", "components": [{"type": "NeedsMover"}, {"type": "Mover", "speed": 7}]},
        {"template": "templates/needy", "name": "Instance", "components": [{"type": "Mover", "speed": 3}]},
        {"template": "templates/needy", "name": "Bare"}]})");
    ASSERT_TRUE(system->LoadScene("Main"));
    EXPECT_EQ(ErrorLines(), Lines{});
    // The speeds show where each Mover came from: 7 and 3 are those from the file, and 1 is the
    // default of the one that the hook added to Bare.
    for (auto [name, speed] : {std::pair{"Listed", 7.0f}, {"Instance", 3.0f}, {"Bare", 1.0f}}) {
        auto movers = world().Find(name)->GetComponents<Mover>();
        ASSERT_EQ(movers.size(), 1u) << name << ": a listed companion is not doubled";
        EXPECT_EQ(movers[0]->speed, speed) << name;
    }
    GameObject* copy = system->Instantiate(*world().Find("Listed"));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetComponents<Mover>().size(), 1u) << "a copy lists its companions already";
}

TEST_F(SceneFilesTest, CloningALiveObjectCopiesItsTreeThroughTheFieldLists) {
    TemplateRef spark = system->LoadTemplate("templates/spark");
    // Stays outside the tree that is copied, as a target for a reference that leads out of it.
    GameObject* outside = Make("Outside");
    GameObject* root = Make("Root");
    root->SetTag("Player");
    root->GetTransform().SetPosition({1, 2, 3});
    root->GetTransform().SetEulerAngles({0, 30, 0});
    GameObject* child = Make("Child");
    child->GetTransform().SetParent(&root->GetTransform(), false);
    child->GetTransform().SetLocalPosition({0, 1, 0});
    Mover* m = root->AddComponent<Mover>();
    m->speed = 4;
    m->fruit = Fruit::Banana;
    m->weights = {3, 4};
    // An infinite tangent makes a step: the value stays at 1 until the next key.
    m->curve = AnimationCurve({Keyframe(0, 1, 0, Mathf::Infinity), Keyframe(2, 3, 0.5f, 0)});
    m->target = child;
    m->buddy = m;
    // One target outside the tree and one inside it, which the copy has to treat differently.
    m->friends = {Ref<GameObject>(outside), Ref<GameObject>(child)};
    m->effect = spark;
    // Has no file behind it, so a copy that tried to load it again by path could not find it.
    m->notes = std::make_shared<TextAsset>(TextAsset{"made", "in code"});
    m->SetEnabled(false);
    child->AddComponent<Journal>();
    // Its class is not registered, so there is no field list to copy it by.
    root->AddComponent<Unlisted>();
    // Drops what waking the originals wrote, so that the next list holds only the copy's lines.
    TakeJournal();
    log().Clear();

    GameObject* copy = Instantiate(*root);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetName(), "Root(Clone)");
    // Only Child has a Journal; the root's own waking leaves no line.
    EXPECT_EQ(TakeJournal(), (Lines{"Child.Awake", "Child.OnEnable"})) << "a copy wakes inside the call";
    EXPECT_EQ(log().CountContaining("a component of a class that is not registered is left out of the copy"), 1);
    EXPECT_EQ(copy->GetComponent<Unlisted>(), nullptr);
    EXPECT_EQ(copy->GetTag(), "Player");
    EXPECT_NEAR(glm::distance(copy->GetTransform().GetPosition(), Vector3(1, 2, 3)), 0, 1e-5f);
    // Compares the angle between the two rotations, as their numbers may differ by rounding.
    EXPECT_NEAR(math::Angle(copy->GetTransform().GetRotation(), root->GetTransform().GetRotation()), 0, 1e-3f);
    Transform* copyChild = copy->GetTransform().Find("Child");
    ASSERT_TRUE(copyChild);
    EXPECT_EQ(copyChild->GetLocalPosition(), Vector3(0, 1, 0));
    Mover* cm = copy->GetComponent<Mover>();
    ASSERT_TRUE(cm);
    EXPECT_NE(cm, m);
    EXPECT_FALSE(cm->IsEnabled());
    EXPECT_EQ(cm->speed, 4);
    EXPECT_EQ(cm->fruit, Fruit::Banana);
    EXPECT_EQ(cm->weights, m->weights);
    ASSERT_EQ(cm->curve.KeyCount(), 2);
    EXPECT_EQ(cm->curve.GetKey(0).outTangent, Mathf::Infinity) << "a step survives the copy";
    EXPECT_EQ(cm->curve.GetKey(1).inTangent, 0.5f);
    // Halfway between the keys (0, 1) and (2, 3). Without the step a straight line would give 2.
    EXPECT_EQ(cm->curve.Evaluate(1), 1);
    EXPECT_EQ(cm->target.Get(), &copyChild->GetGameObject()) << "inside the tree: points into the copy";
    EXPECT_EQ(cm->buddy.Get(), cm);
    ASSERT_EQ(cm->friends.size(), 2u);
    EXPECT_EQ(cm->friends[0].Get(), outside) << "outside the tree: the same target";
    EXPECT_EQ(cm->friends[1].Get(), &copyChild->GetGameObject());
    EXPECT_EQ(cm->effect, spark);
    EXPECT_EQ(cm->notes, m->notes) << "shared handles are shared, even ones made in code";

    // Changed after copying: the copy has values of its own and does not follow the original.
    m->speed = 99;
    EXPECT_EQ(cm->speed, 4);
    GameObject* under = Instantiate(*root, &outside->GetTransform());
    ASSERT_TRUE(under);
    EXPECT_EQ(under->GetTransform().GetParent(), &outside->GetTransform());
    EXPECT_NEAR(glm::distance(under->GetTransform().GetLocalPosition(), Vector3(1, 2, 3)), 0, 1e-5f)
        << "with a parent the local pose is kept";
}

TEST_F(SceneFilesTest, ContentFolderTestFilesInstantiate) {
    // Files under the project's own content/tests, through the default content folder.
    SceneSystem& real = *system;
    // Leaves the fixture's own folder for the project's, so this test depends on files that it
    // does not write itself.
    real.SetContentRoot(Application::ContentPath());
    TemplateRef t = real.LoadTemplate("tests/templates/pitch_pair");
    ASSERT_TRUE(t) << Application::ContentPath();
    GameObject* go = real.Instantiate(*t, Vector3(0), math::Identity());
    ASSERT_TRUE(go);
    EXPECT_EQ(ErrorLines(), Lines{});
    Mover* pitcher = go->GetTransform().Find("Pitcher")->GetGameObject().GetComponent<Mover>();
    Mover* batter = go->GetTransform().Find("Batter")->GetGameObject().GetComponent<Mover>();
    ASSERT_TRUE(pitcher && batter);
    // The two Movers refer to each other, so whichever is read first points to one that comes
    // later.
    EXPECT_EQ(pitcher->buddy.Get(), batter);
    EXPECT_EQ(batter->buddy.Get(), pitcher);
    ASSERT_TRUE(pitcher->effect);
    EXPECT_EQ(pitcher->effect->GetName(), "p_Ball_Pitched_Apple");
    // Goes on from the handle that the file put into the field, so a template reached through
    // another template can be instantiated as well.
    GameObject* ball = Instantiate(pitcher->effect, pitcher->GetTransform().GetPosition(), math::Identity());
    ASSERT_TRUE(ball);
    EXPECT_EQ(ball->GetName(), "p_Ball_Pitched_Apple(Clone)");
    EXPECT_EQ(ball->GetComponent<Mover>()->fruit, Fruit::Apple);
}

} // namespace
