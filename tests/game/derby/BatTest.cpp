// The bat (its box from the Contact rating, the Power rating it keeps, its contact with a pitched
// fruit) and the collision guard that keeps a fast body from jumping through a collider.
#include <string>
#include <vector>

#include "DerbyFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/derby/Bat.h"
#include "game/derby/HRD_Manager_HomeRunDerby.h"
#include "game/profile/Player.h"

namespace derbytest {
namespace {

// Set as the fixed step length below, so one Step(kStep) lasts as long as one physics step.
constexpr float kStep = 0.005f;
constexpr int kWallLayer = 10;
constexpr int kBodyLayer = 11;

class BatAndGuard : public DerbyFixture {
protected:
    // The manager and the player keep static state that outlives a world, so it is reset here and
    // again in the destructor. Otherwise one test's subscriptions or profile could reach the next.
    BatAndGuard() {
        world().AddSystem<PhysicsSystem>();
        Time::SetFixedDeltaTime(kStep);
        HRD_Manager_HomeRunDerby::ResetStatics();
        Player::ResetStatics();
    }
    ~BatAndGuard() override {
        HRD_Manager_HomeRunDerby::ResetStatics();
        Player::ResetStatics();
    }
    /// A kinematic bat with a 0.3 x `height` x 1 box, a guard and the bat component.
    Bat* MakeBat(float height, bool box = true, bool guard = true) {
        World::BuildScope scope(world());
        GameObject* go = Make("Bat");
        go->SetLayer(kBodyLayer);
        go->AddComponent<Rigidbody>()->SetKinematic(true);
        if (box) go->AddComponent<BoxCollider>()->SetSize({0.3f, height, 1});
        // The mask holds one bit per layer. Bit 10 selects the wall, while the bodies on layer 11
        // are left out and so don't stop each other.
        if (guard) go->AddComponent<CollisionCorrector>()->layerMask = 1u << kWallLayer;
        return go->AddComponent<Bat>();
    }
    /// A kinematic sphere of radius 0.3 with a guard that tests the wall's layer.
    CollisionCorrector* MakeMover(Vector3 at, std::uint32_t mask) {
        World::BuildScope scope(world());
        GameObject* go = Make("Mover");
        go->SetLayer(kBodyLayer);
        go->GetTransform().SetPosition(at);
        go->AddComponent<Rigidbody>()->SetKinematic(true);
        go->AddComponent<SphereCollider>()->SetRadius(0.3f);
        auto* guard = go->AddComponent<CollisionCorrector>();
        guard->layerMask = mask;
        return guard;
    }
    // Only 0.1 thick, so a body moved by several units in one step lands beyond it without ever
    // overlapping it. Its near face is at x - 0.05.
    GameObject* Wall(float x) {
        GameObject* go = Make("Wall");
        go->SetLayer(kWallLayer);
        go->GetTransform().SetPosition({x, 0, 0});
        go->AddComponent<BoxCollider>()->SetSize({0.1f, 10, 10});
        return go;
    }
};

TEST_F(BatAndGuard, TheBoxGrowsWithContactAndOnlyTheUpperBoundsApply) {
    Bat* bat = MakeBat(2);
    Step();
    EXPECT_FLOAT_EQ(bat->OriginalColliderHeight(), 2);
    // Returns all three sides of the box, so the rows can also check that width and depth don't
    // change.
    auto height = [&] { return bat->GetComponent<BoxCollider>()->GetSize(); };
    struct Row {
        float written, stored, height;
    };
    // The expected heights follow 2 + 0.4 x the stored rating: 5 gives 4 and 10 gives 6. A written
    // 12 is stored as 10, but there is no lower bound, so -5 is kept and shrinks the box to 0.
    for (const Row& r : {Row{10, 10, 6}, Row{5, 5, 4}, Row{12, 10, 6}, Row{0, 0, 2}, Row{-5, -5, 0}}) {
        SCOPED_TRACE(r.written);
        bat->SetContactRating(r.written);
        EXPECT_FLOAT_EQ(bat->ContactRating(), r.stored);
        EXPECT_FLOAT_EQ(height().y, r.height);
        EXPECT_FLOAT_EQ(height().x, 0.3f); // width and depth stay
        EXPECT_FLOAT_EQ(height().z, 1);
    }
    // Power has no effect on the box here, so the height column is just a filler. 15 is capped at
    // 10, and -3 is kept.
    for (const Row& r : {Row{15, 10, 0}, Row{-3, -3, 0}, Row{7.5f, 7.5f, 0}}) {
        bat->SetBatPower(r.written);
        EXPECT_FLOAT_EQ(bat->BatPower(), r.stored);
    }
    // With both maxima lowered, a rating of 5 gives the new maximum height 3, where the old maxima
    // gave 4.
    bat->MaxColliderHeight = 3;
    bat->MaxContactRating = 5;
    bat->SetContactRating(5);
    EXPECT_FLOAT_EQ(height().y, 3);
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

TEST_F(BatAndGuard, AtStartItTakesTheProfilesRatingsCapped) {
    struct Row {
        int contact, power;
        float contactUsed, powerUsed, height;
    };
    // Contact 12 and power 15 are both used as 10. Contact 4 gives a height of 2 + 0.4 x 4 = 3.6.
    for (const Row& r : {Row{12, 15, 10, 10, 6}, Row{4, 3, 4, 3, 3.6f}, Row{0, 0, 0, 0, 2}}) {
        SCOPED_TRACE(r.contact);
        // The order matters: the stored ratings are written before the profile is made, and the
        // profile exists before the bat starts and takes its ratings from it.
        SecurePrefs::SetInt("ContactRating", r.contact);
        SecurePrefs::SetInt("Power", r.power);
        Player* profile = Make("Player")->AddComponent<Player>();
        Bat* bat = MakeBat(2);
        Step();
        EXPECT_FLOAT_EQ(bat->ContactRating(), r.contactUsed);
        EXPECT_FLOAT_EQ(bat->BatPower(), r.powerUsed);
        EXPECT_FLOAT_EQ(bat->GetComponent<BoxCollider>()->GetSize().y, r.height);
        // The bat and the profile go before the next row, and the player's statics are reset, so
        // each row reads its own ratings.
        world().DestroyImmediate(&bat->GetGameObject());
        world().DestroyImmediate(&profile->GetGameObject());
        Step();
        Player::ResetStatics();
    }
}

TEST_F(BatAndGuard, WithoutItsPartsTheBatSaysSoAndStoresRatingsUnsized) {
    Bat* noBox = MakeBat(2, false, true);
    // No step runs before this check, so the missing part must be reported by the time MakeBat
    // returns.
    EXPECT_TRUE(log().Has(LogLevel::Error, "ERROR: (Bat) can't find BoxCollider component"));
    noBox->SetContactRating(12);
    // Without a box there is nothing to size, but the rating is still capped and kept.
    EXPECT_FLOAT_EQ(noBox->ContactRating(), 10);
    log().Clear();
    MakeBat(2, true, false);
    EXPECT_TRUE(log().Has(LogLevel::Error, "ERROR: (Bat) can't find CollisionCorrector component"));
    EXPECT_EQ(log().Count(LogLevel::Error), 1);
    log().Clear();
    {
        World::BuildScope scope(world());
        Make("Bare")->AddComponent<CollisionCorrector>();
    }
    EXPECT_TRUE(log().Has(LogLevel::Error, "ERROR: (Bare) no collider component found."));
}

TEST_F(BatAndGuard, AContactWithAPitchedFruitIsReportedOnceAndEndsTheGuardUntilTheNextPitch) {
    Bat* bat = MakeBat(3);
    int hits = 0;
    std::string hitWhat;
    bat->BallHit.Subscribe([&](const Collision& c) {
        ++hits;
        hitWhat = c.gameObject->GetName();
    });
    // Kinematic spheres, moved by hand. The box reaches 0.15 to each side and a sphere has radius
    // 0.3, so at x 0.2 or -0.2 they overlap the bat, and at 5 or -5 they are well clear.
    auto fruit = [&](const std::string& name, const std::string& tag, Vector3 at) {
        GameObject* go = Make(name);
        go->SetTag(tag);
        go->GetTransform().SetPosition(at);
        go->AddComponent<Rigidbody>()->SetKinematic(true);
        go->AddComponent<SphereCollider>()->SetRadius(0.3f);
        return go;
    };
    Step(kStep);
    EXPECT_FALSE(bat->Corrector()->IsOn());
    HRD_Manager_HomeRunDerby::StartPitch.Raise();
    EXPECT_TRUE(bat->Corrector()->IsOn());

    GameObject* other = fruit("Batted", "HRD_Ball_Hit", {5, 0, 0});
    GameObject* pitched = fruit("Pitched", "HRD_Ball_Pitch", {-5, 0, 0});
    Step(kStep);
    other->GetTransform().SetPosition({0.2f, 0, 0}); // something else touches the bat: nothing
    Step(kStep);
    EXPECT_EQ(hits, 0);
    EXPECT_TRUE(bat->Corrector()->IsOn());
    pitched->GetTransform().SetPosition({-0.2f, 0.5f, 0});
    Step(kStep);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(hitWhat, "Pitched");
    EXPECT_FALSE(bat->Corrector()->IsOn());
    StepFrames(10, kStep); // staying in touch is no new contact
    EXPECT_EQ(hits, 1);
    // A step apart ends the touch, so that the fruit's return after the next pitch counts as a new
    // contact.
    pitched->GetTransform().SetPosition({-5, 0, 0});
    Step(kStep);
    HRD_Manager_HomeRunDerby::StartPitch.Raise();
    EXPECT_TRUE(bat->Corrector()->IsOn());
    pitched->GetTransform().SetPosition({0, -0.5f, 0});
    Step(kStep);
    EXPECT_EQ(hits, 2);
    // Disabled, the bat no longer follows the pitches.
    bat->SetEnabled(false);
    HRD_Manager_HomeRunDerby::StartPitch.Raise();
    // The second hit had already switched the guard off, so its staying off shows that the raise
    // no longer reached the bat.
    EXPECT_FALSE(bat->Corrector()->IsOn());
}

TEST_F(BatAndGuard, TheGuardPutsAFastBodyJustShortOfWhatItJumpedThrough) {
    Wall(5); // its face towards the mover at x 4.95
    const std::uint32_t wallMask = 1u << kWallLayer;
    struct Row {
        const char* what;
        Vector3 from, to;
        std::uint32_t mask;
        bool switchOnAfterMove; // else before it
        bool on;
        float x; // where the body is after the step
    };
    // The guard puts the body back 0.27 before the wall's face, measured along its path. Straight
    // on, that is 4.95 - 0.27 = 4.68. For the move (10, 2) the x share of the path is 10 /
    // sqrt(104) = 0.98058, so x is about 4.685. A move of 0.25 is less than the half-extent 0.3
    // and is left alone, even inside the wall.
    const Row rows[] = {
        {"fast, through the wall", {0, 0, 0}, {10, 0, 0}, wallMask, false, true, 4.95f - 0.27f},
        {"fast, at an angle", {0, -1, 0}, {10, 1, 0}, wallMask, false, true, 4.95f - 0.27f * 0.98058f},
        {"slower than its half-extent, into the wall", {4.7f, 0, 0}, {4.95f, 0, 0}, wallMask, false, true, 4.95f},
        {"the wall's layer not in the mask", {0, 0, 0}, {10, 0, 0}, 1u << 3, false, true, 10},
        {"switched on after the move", {0, 0, 0}, {10, 0, 0}, wallMask, true, true, 10},
        {"off", {0, 0, 0}, {10, 0, 0}, wallMask, false, false, 10},
        {"fast, nothing on the way", {-10, 0, 0}, {0, 0, 0}, wallMask, false, true, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        CollisionCorrector* guard = MakeMover(r.from, r.mask);
        Step(kStep);
        EXPECT_FLOAT_EQ(guard->MinimumExtent(), 0.3f);
        EXPECT_FLOAT_EQ(guard->PartialExtent(), 0.27f);
        if (!r.switchOnAfterMove) guard->SetIsOn(r.on);
        guard->GetTransform().SetPosition(r.to);
        // Switched on here, the guard counts from where the body now is, so the jump just made is
        // not undone. Switched on before the move, it sees the whole jump.
        if (r.switchOnAfterMove) guard->SetIsOn(r.on);
        Step(kStep);
        EXPECT_NEAR(guard->GetTransform().GetPosition().x, r.x, 1e-3f);
        // Removed so that the next row's mover doesn't share the space with this one.
        world().DestroyImmediate(&guard->GetGameObject());
    }
}

} // namespace
} // namespace derbytest
