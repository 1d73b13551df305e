// The field's pick-ups in the derby test scene: how the collectible manager fills the spots
// tagged "Collectible" when the derby manager wakes, and what a can and a starfruit do when
// something flies into them.
#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "DerbySceneFixture.h"
#include "engine/core/Random.h"
#include "engine/physics/SphereCollider.h"
#include "engine/services/ScriptedGameServices.h"
#include "framework/core/AnalyticsRecorder.h"
#include "game/derby/Managers.h"
#include "game/derby/targets/CollectibleManager.h"
#include "game/derby/targets/ConsumableCollectible.h"
#include "game/derby/targets/ScoreCollectible.h"
#include "game/derby/targets/StarfruitCollectible.h"
#include "game/derby/targets/TargetAchievements.h"

namespace derbytest {
namespace {

// The tests build the scene with a chosen number of spots, then either redraw the set with Refill
// or touch a pick-up and step frames until its timers have run. Most touches are direct calls of
// OnTriggerEnter; the last test lets falling bodies make real contacts.
class Collectibles : public DerbySceneFixture {
protected:
    // The services join the world before a scene is built, so reports from pick-ups land in the
    // object the tests read.
    Collectibles() : services(world().AddSystem<ScriptedGameServices>()) {}

    /// The scene with `spots` collectible spots 4 apart along x, the pick-up templates set, and
    /// the power-up gain sounds known to the sound manager.
    CollectibleManager& BuildWith(int spots, int maxConsumables = 3, int maxEmpty = 5) {
        // The JSON is edited before the scene is made from it, so templates, limits and spots are
        // in place when the collectible manager first fills them.
        Build([&](Json& root) {
            Edit(root, [&](Json& child) {
                const std::string name = child.value("name", "");
                if (name == "CollectibleManager") {
                    // Edits go by position: components[0] is written without checking its type, so
                    // the three objects named here must keep that component first in their lists.
                    Json& m = child["components"][0];
                    m["pScoreCollectible"] = "derby/pScoreCollectible";
                    m["pStarfruitCollectible"] = "derby/pStarfruitCollectible";
                    m["pConsumableCollectible"] = "derby/pConsumableCollectible";
                    m["MaxConsumablesPerLevel"] = maxConsumables;
                    m["MaxEmptySlotsPerLevel"] = maxEmpty;
                }
                if (name == "EffectsPool")
                    for (const char* flight : {"derby/p_Effect_Collectible_Zip", "derby/p_Effect_Collectible_Zoom"}) {
                        // The library and its counts are parallel lists, so both grow together.
                        // One copy of each flight is enough for the single can in the air at a
                        // time.
                        child["components"][0]["specialEffectsLibrary"].push_back(flight);
                        child["components"][0]["numEachEffect"].push_back(1);
                    }
                if (name == "SoundManager")
                    for (Json& pool : child["components"][0]["pools"])
                        if (pool["groupName"] == "Zip" || pool["groupName"] == "Zoom") {
                            // Slugs and events are parallel too. The new event lists no sounds of
                            // its own; its clip comes from GiveClip once the scene is built.
                            pool["slugs"].push_back(pool["groupName"].get<std::string>() + " Gain");
                            pool["eventList"].push_back({{"soundEvents", Json::array()}});
                        }
            });
            // Spots stand at x = 40, 44, 48 and so on, all at y = 8. The whole-number places let a
            // test tell spots apart by rounding, and y = 8 tells a placed pick-up from one left
            // where it was made.
            for (int i = 0; i < spots; ++i)
                root["children"].push_back({{"name", "Spot " + std::to_string(i)},
                                            {"tag", "Collectible"},
                                            {"position", {40 + 4 * i, 8, 0}}});
        });
        // A gain clip of 0.3 s outlasts the frame of the grant, so Playing can still see the event
        // when the test asks.
        GiveClip("Zip Gain", 0.3);
        GiveClip("Zoom Gain", 0.3);
        return *world().FindObjectOfType<CollectibleManager>();
    }

    /// Calls `edit` on every object of the scene's JSON.
    static void Edit(Json& node, const std::function<void(Json&)>& edit) {
        // The node is edited before its children are walked, so children that an edit adds are
        // visited as well. A node without a "children" key ends the descent.
        edit(node);
        if (node.contains("children"))
            for (Json& child : node["children"]) Edit(child, edit);
    }
    /// The old set destroyed, and a new one drawn from `seed`.
    void Refill(CollectibleManager& m, std::uint32_t seed) {
        // Clearing empties the lists at once, but the objects are looked for only after a frame
        // has let them go. The seed is set after that frame, so nothing drawn during it can shift
        // the new set, and one seed gives one set.
        m.ClearCollectiblePools();
        EXPECT_TRUE(m.ScoreCollectibles().empty() && m.StarfruitCollectibles().empty() && m.ConsumableCollectibles().empty());
        Step();
        EXPECT_TRUE(world().FindObjectsOfType<StarfruitCollectible>().empty()) << "destroyed";
        Random::InitState(seed);
        m.Init();
    }
    // Pick-ups that found no spot are included, at the place where they were made, so the result
    // has one entry per pick-up and not one per used spot.
    static std::vector<Vector3> PlacesOf(const CollectibleManager& m) {
        std::vector<Vector3> at;
        for (const auto& c : m.ConsumableCollectibles()) at.push_back(c->GetTransform().GetPosition());
        for (const auto& c : m.ScoreCollectibles()) at.push_back(c->GetTransform().GetPosition());
        for (const auto& c : m.StarfruitCollectibles()) at.push_back(c->GetTransform().GetPosition());
        return at;
    }
    /// A free sphere of its own, to fly into a pick-up.
    Collider& Toucher(const std::string& name) {
        // It has no rigidbody and is given no place, because the tests hand it straight to
        // OnTriggerEnter and do not wait for a contact.
        GameObject* go = Make(name);
        go->AddComponent<SphereCollider>()->SetRadius(0.2f);
        return *go->GetComponent<Collider>();
    }
    /// Runs `seconds` of frames.
    void Run(float seconds) {
        // Time goes in whole frames, so a run can overshoot by up to about one frame. That is why
        // the tests check on both sides of a deadline with a margin, such as 2.9 s and then 0.2 s
        // more around 3 s.
        for (float t = 0; t < seconds; t += kFrame) Step();
    }
    std::vector<ZOB_SpecialEffect*> LiveFlights() {
        std::vector<ZOB_SpecialEffect*> out;
        // The pool holds its copies when they are not flying, so only live ones count. rfind from
        // position 0 matches the prefix at the start of the name and nowhere else.
        for (ZOB_SpecialEffect* e : world().FindObjectsOfType<ZOB_SpecialEffect>())
            if (e->IsAlive() && e->GetName().rfind(ConsumableCollectible::kFlightEffectPrefix, 0) == 0) out.push_back(e);
        return out;
    }
    bool Playing(const std::string& event) const { return Vellora::Vell_SoundManager::IsPlayingTrack(event); }

    ScriptedGameServices& services;
};

// Each seed must keep the limits, and the 24 seeds together must bring up every allowed count, so
// a draw stuck at one value fails as well.
TEST_F(Collectibles, TenSpotsHoldUpToTwoCansThreeStarfruitAndTheBalloonsEachOnItsOwnSpot) {
    std::set<int> cans, empty;
    CollectibleManager& m = BuildWith(10);
    for (std::uint32_t seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Refill(m, seed);
        const int numCans = int(m.ConsumableCollectibles().size());
        const int balloons = int(m.ScoreCollectibles().size());
        EXPECT_EQ(numCans, m.NumConsumables());
        EXPECT_GE(numCans, 0);
        EXPECT_LE(numCans, 2);
        EXPECT_EQ(m.StarfruitCollectibles().size(), 3u);
        // The three starfruit are taken out of the empty slots. With no can and 4 empty slots
        // there are 6 balloons, and 3 starfruit beside them fill 9 of the 10 spots, leaving one
        // available.
        EXPECT_EQ(balloons, 10 - numCans - m.NumEmptySlots());
        EXPECT_EQ(balloons, m.NumScore());
        cans.insert(numCans);
        empty.insert(int(m.AvailableLocations().size()));
        EXPECT_EQ(&m.AvailableLocations(), &m.CollectibleLocations()) << "one list, not a copy";

        // Places are rounded to whole numbers so that float noise cannot make one spot look like
        // two; a shared spot then makes the set smaller than the list.
        std::set<std::pair<int, int>> distinct;
        for (const Vector3& p : PlacesOf(m)) {
            EXPECT_NEAR(p.y, 8, 1e-4f) << "on a spot, not where it was made";
            distinct.insert({int(std::lround(p.x)), int(std::lround(p.y))});
        }
        EXPECT_EQ(distinct.size(), PlacesOf(m).size());
        for (const auto& c : m.ConsumableCollectibles()) {
            const std::string& type = c->ConsumableType();
            EXPECT_TRUE(type == "Zip" || type == "Zoom") << type;
            // The can's animation carries the name of its type, so the picture and the grant have
            // to agree.
            EXPECT_EQ(c->GetComponent<PackedSprite>()->GetCurrentAnimation(), type);
        }
        EXPECT_FALSE(log().Has(LogLevel::Warning, "no free collectible spot"));
    }
    // The upper limits are exclusive: a maximum of 3 draws 0 to 2 cans, and a maximum of 5 draws 3
    // or 4 empty slots, which leaves 0 or 1 spot after the starfruit.
    EXPECT_EQ(cans, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(empty, (std::set<int>{0, 1}));
}

TEST_F(Collectibles, FewSpotsPlaceWhatFitsAndWarnOnceForTheRest) {
    struct Row {
        int spots, maxCans, maxEmpty;
        int balloons, unplaced;
    };
    // Bounds at or below their lower ends draw those ends: no can, three empty spots.
    CollectibleManager& m = BuildWith(5);
    // With no cans and three empty slots, balloons are spots minus 3 but not below zero, and three
    // starfruit are made regardless. Two spots give no balloon and 3 - 2 = 1 starfruit unplaced,
    // no spots leave all 3 unplaced, and five spots hold 2 balloons and 3 starfruit exactly.
    for (const Row& r : {Row{2, 0, 3, 0, 1}, Row{0, -4, 1, 0, 3}, Row{5, 1, 2, 2, 0}}) {
        SCOPED_TRACE(std::to_string(r.spots) + " spots");
        // The five spots are built once and retagged for each row, so this relies on Init looking
        // the tag up again at every refill.
        for (int i = 0; i < 5; ++i) Find("Spot " + std::to_string(i))->SetTag(i < r.spots ? "Collectible" : "Untagged");
        m.MaxConsumablesPerLevel = r.maxCans;
        m.MaxEmptySlotsPerLevel = r.maxEmpty;
        // Clearing here keeps the warnings of the first fill and of earlier rows out of the count
        // below.
        log().Clear();
        Refill(m, 7);
        EXPECT_EQ(m.NumConsumables(), 0);
        EXPECT_EQ(m.NumEmptySlots(), 3);
        EXPECT_EQ(int(m.ScoreCollectibles().size()), r.balloons);
        const std::vector<Vector3> at = PlacesOf(m);
        EXPECT_EQ(std::count(at.begin(), at.end(), CollectibleManager::MadeAt()), r.unplaced);
        // One warning carries the number of pick-ups left over, so three without a spot still make
        // a single line.
        EXPECT_EQ(log().CountContaining("no free collectible spot left"), r.unplaced ? 1 : 0);
        if (r.unplaced)
            EXPECT_TRUE(log().Has(LogLevel::Warning, "WARNING: (CollectibleManager) no free collectible spot left: " +
                                                         std::to_string(r.unplaced) + " pick-ups stay at (1000, 1000, 0)"));
    }
}

TEST_F(Collectibles, ACanGrantsItsKindAfterThreeQuartersOfASecondAndGoesThreeSecondsLater) {
    testkit::ScopedAnalytics analytics(true);
    CollectibleManager& m = BuildWith(4);
    // "Soda" is a kind that is neither Zip nor Zoom: it has no flight, no count, no gain sound and
    // no analytics call, yet it still reports the achievement and goes away on time.
    for (const std::string type : {"Zip", "Zoom", "Soda"}) {
        SCOPED_TRACE(type);
        analytics.recorder.calls.clear();
        // Two lifetime cans already: this one makes three of ten.
        Player::SetZipCollected(1);
        Player::SetZoomCollected(1);
        const int zip = Player::Zip(), zoom = Player::Zoom();
        // These flags are static and outlive a row, so a leftover from the previous can would pass
        // for this one's grant.
        HRD_Manager_HomeRunDerby::ZipCollected = HRD_Manager_HomeRunDerby::ZoomCollected = false;
        GameObject* go = Instantiate(m.pConsumableCollectible, {0, 30, 0}, kNoTurn);
        auto* can = go->GetComponent<ConsumableCollectible>();
        can->Init(type);
        Step();
        EXPECT_TRUE(can->Starburst->GetGameObject().GetComponent<ZOB_RotatingMovement>()->Spin());
        // Reports pile up over the rows, so the number before the touch shows that this can adds
        // exactly one.
        const size_t reports = services.GetAchievementReports().size();

        can->OnTriggerEnter(Toucher("toucher " + type));
        // The can is hidden and stops colliding at once, but its object must live on to run the
        // grant and the later removal.
        EXPECT_FALSE(go->GetComponent<Renderer>()->IsEnabled());
        EXPECT_FALSE(go->GetComponent<Collider>()->IsEnabled());
        EXPECT_FALSE(can->Starburst->IsEnabled());
        // A Zip or Zoom can flies from over itself in the interface camera's view to the counter.
        const Vector3 from = Managers::CameraMgr()->WorldToGUI(go->GetTransform().GetPosition());
        const std::vector<ZOB_SpecialEffect*> flights = LiveFlights();
        ASSERT_EQ(flights.size(), type == "Soda" ? 0u : 1u);
        if (!flights.empty()) {
            EXPECT_EQ(flights[0]->GetName(), "p_Effect_Collectible_" + type + "(Clone)");
            EXPECT_NEAR(glm::distance(flights[0]->GetTransform().GetPosition(), from), 0, 1e-3f);
            Run(0.5f);
            // The tolerance is 5 percent of the path's length, so the check holds wherever the can
            // appears in the interface space.
            const Vector3 halfway = (from + ConsumableCollectible::FlightEnd()) * 0.5f;
            EXPECT_NEAR(glm::distance(flights[0]->GetTransform().GetPosition(), halfway), 0,
                        0.05f * glm::distance(from, ConsumableCollectible::FlightEnd()));
            // Both branches come to 0.7 s since the touch, just short of the grant at 0.75 s.
            Run(0.2f);
        } else {
            Run(0.7f);
        }
        EXPECT_EQ(Player::Zip(), zip) << "not before 0.75 s, flight or none";
        EXPECT_FALSE(can->CollectedParticle->IsActiveSelf());
        // Frame by frame to the grant: the derby manager clears its flag on the frame after.
        const bool isZip = type == "Zip", isZoom = type == "Zoom";
        bool zipFlag = false, zoomFlag = false;
        // The collected particle marks the frame of the grant, and the flags are read right after
        // that frame. The limit of 12 frames ends the loop if no grant comes, and the checks below
        // then fail.
        for (int i = 0; i < 12 && !can->CollectedParticle->IsActiveSelf(); ++i) {
            Step();
            zipFlag = HRD_Manager_HomeRunDerby::ZipCollected;
            zoomFlag = HRD_Manager_HomeRunDerby::ZoomCollected;
        }
        EXPECT_EQ(Player::Zip(), zip + (isZip ? 1 : 0));
        EXPECT_EQ(Player::Zoom(), zoom + (isZoom ? 1 : 0));
        EXPECT_EQ(Player::ZipCollected(), isZip ? 2 : 1);
        EXPECT_EQ(Player::ZoomCollected(), isZoom ? 2 : 1);
        // The saved count must follow the one in memory. For a Soda can the Zip entry is read and
        // must still be 1.
        EXPECT_EQ(SecurePrefs::GetInt(isZoom ? "ZoomCollected" : "ZipCollected", 0), isZip || isZoom ? 2 : 1);
        EXPECT_EQ(zipFlag, isZip);
        EXPECT_EQ(zoomFlag, isZoom);
        if (isZip || isZoom) {
            EXPECT_TRUE(Playing(type + " Gain"));
            ASSERT_EQ(analytics.recorder.calls.size(), 1u);
            EXPECT_EQ(analytics.recorder.calls[0].name, "gp_" + type + "Collected");
            EXPECT_EQ(analytics.recorder.calls[0].parameters,
                      (Vellora::AnalyticsParameters{{"Lifetime" + type, "2"}}));
        } else {
            EXPECT_TRUE(analytics.recorder.calls.empty());
        }
        const auto& all = services.GetAchievementReports();
        ASSERT_EQ(all.size(), reports + 1);
        EXPECT_EQ(all.back().achievementId, AchievementId(TargetAchievement::CanCollector));
        // The fraction is lifetime cans over ten: 2 + 1 gives 0.3 for a Zip or Zoom can, while a
        // Soda can leaves 1 + 1, which gives 0.2.
        EXPECT_FLOAT_EQ(float(all.back().fraction), isZip || isZoom ? 0.3f : 0.2f);
        EXPECT_TRUE(can->CollectedParticle->IsActiveSelf());
        EXPECT_TRUE(LiveFlights().empty()) << "the flight goes back with the grant";

        // A Ref turns false once its object is destroyed, which the raw pointer cannot show.
        const Ref<GameObject> kept(go);
        Run(2.9f);
        EXPECT_TRUE(kept);
        Run(0.2f);
        EXPECT_FALSE(kept) << "destroyed 3 s after the grant";
    }
}

TEST_F(Collectibles, WithoutACameraManagerACanStillGrantsOnTime) {
    CollectibleManager& m = BuildWith(1);
    // The flight's start comes from the camera manager's WorldToGUI, so without the manager there
    // is no flight. The grant must therefore run on its own timer and not on the flight's end.
    world().DestroyImmediate(&Managers::CameraMgr()->GetGameObject());
    ASSERT_EQ(Managers::CameraMgr(), nullptr);
    auto* can = Instantiate(m.pConsumableCollectible, {0, 30, 0}, kNoTurn)->GetComponent<ConsumableCollectible>();
    can->Init("Zip");
    const int zip = Player::Zip();
    can->OnTriggerEnter(Toucher("toucher"));
    EXPECT_TRUE(LiveFlights().empty());
    // The runs of 0.7 s and 0.1 s put the checks on either side of 0.75 s.
    Run(0.7f);
    EXPECT_EQ(Player::Zip(), zip);
    Run(0.1f);
    EXPECT_EQ(Player::Zip(), zip + 1);
}

TEST_F(Collectibles, MoreThanTenCansReportTheAchievementComplete) {
    CollectibleManager& m = BuildWith(1);
    // The sum is 7 + 4 = 11 cans. CheckAchievement is called without a touch, so no twelfth can is
    // counted.
    Player::SetZipCollected(7);
    Player::SetZoomCollected(4);
    auto* can = Instantiate(m.pConsumableCollectible, {0, 30, 0}, kNoTurn)->GetComponent<ConsumableCollectible>();
    can->Init("Zoom");
    can->CheckAchievement();
    // 11 / 10 goes out; the game services take it as complete.
    EXPECT_EQ(services.GetAchievementReports().back().fraction, 1);
}

TEST_F(Collectibles, AStarfruitAddsALifeScoresNothingAndGoesThreeSecondsLater) {
    CollectibleManager& m = BuildWith(4);
    // Three starfruit are made however few spots there are, so the first exists even when the
    // spots are short.
    StarfruitCollectible& starfruit = *m.StarfruitCollectibles().at(0);
    EXPECT_EQ(starfruit.PointValue, 0);
    const int lives = Access::Lives(*manager);
    starfruit.OnTriggerEnter(Toucher("toucher"));
    EXPECT_EQ(Access::Lives(*manager), lives + 1);
    EXPECT_FALSE(starfruit.GetComponent<Renderer>()->IsEnabled());
    EXPECT_FALSE(starfruit.GetComponent<Collider>()->IsEnabled());
    EXPECT_TRUE(starfruit.poppedParticle->IsActiveSelf());
    EXPECT_TRUE(starfruit.mySource->isPlaying());
    // The Ref is taken while the starfruit lives; the reference above must not be used once the
    // object has gone.
    const Ref<GameObject> kept(&starfruit.GetGameObject());
    Run(2.9f);
    EXPECT_TRUE(kept);
    Run(0.2f);
    EXPECT_FALSE(kept);
}

TEST_F(Collectibles, PickUpsStayInertDuringTheLesson) {
    CollectibleManager& m = BuildWith(6, 2, 3);
    Access::Lesson(*manager) = true;
    auto* can = Instantiate(m.pConsumableCollectible, {0, 30, 0}, kNoTurn)->GetComponent<ConsumableCollectible>();
    can->Init("Zip");
    StarfruitCollectible& starfruit = *m.StarfruitCollectibles().at(0);
    const int lives = Access::Lives(*manager), zip = Player::Zip();
    Collider& toucher = Toucher("toucher");
    can->OnTriggerEnter(toucher);
    starfruit.OnTriggerEnter(toucher);
    // One second is longer than the 0.75 s a can waits, so a grant that was merely late would show
    // up here.
    Run(1);
    EXPECT_EQ(Access::Lives(*manager), lives);
    EXPECT_EQ(Player::Zip(), zip);
    // The touch leaves both pick-ups collectable, which is what lets the starfruit act on the next
    // touch, after the lesson.
    EXPECT_TRUE(can->GetComponent<Collider>()->IsEnabled());
    EXPECT_TRUE(starfruit.GetComponent<Renderer>()->IsEnabled());
    Access::Lesson(*manager) = false;
    starfruit.OnTriggerEnter(toucher);
    EXPECT_EQ(Access::Lives(*manager), lives + 1) << "and acts once the lesson is over";
}

TEST_F(Collectibles, TwoBodiesEnteringInOneStepCollectOnce) {
    CollectibleManager& m = BuildWith(4);
    auto* can = Instantiate(m.pConsumableCollectible, {0, 30, 0}, kNoTurn)->GetComponent<ConsumableCollectible>();
    can->Init("Zoom");
    StarfruitCollectible& starfruit = *m.StarfruitCollectibles().at(0);
    // The starfruit is moved 10 away from the can, so each pair of falling bodies meets only its
    // own pick-up.
    starfruit.PlaceCollectible({10, 30, 0});
    const int lives = Access::Lives(*manager), zoom = Player::Zoom();
    // Two falling bodies, side by side, reach each pick-up in the same physics step.
    for (float x : {0.0f, 10.0f})
        for (float dz : {-0.1f, 0.1f}) {
            GameObject* go = Make("faller");
            go->GetTransform().SetPosition({x, 32, dz});
            go->AddComponent<SphereCollider>()->SetRadius(0.2f);
            go->AddComponent<Rigidbody>();
        }
    // Two seconds cover the fall and the can's 0.75 s wait, yet end before the three-second
    // removal, so both pick-ups can still be asked below.
    Run(2);
    EXPECT_TRUE(can->IsCollected());
    EXPECT_TRUE(starfruit.IsCollected());
    // Each pick-up is entered twice but pays once, so the first entry has to close it to the
    // second within the same step.
    EXPECT_EQ(Access::Lives(*manager), lives + 1);
    EXPECT_EQ(Player::Zoom(), zoom + 1);
}

} // namespace
} // namespace derbytest
