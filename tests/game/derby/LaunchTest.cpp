// The launch at bat contact: the batted fruit in place of the pitched one, its impulse from the
// bat's speed, the Power rating and the armed power-up, its angle, its spin, the hit sound and
// the swing-hint counts; and the guards that keep every launch finite.
#include <cmath>
#include <string>
#include <vector>

#include "DerbySceneFixture.h"
#include "engine/physics/Rigidbody.h"

namespace derbytest {
namespace {

// The order is used by index: 0 and 1 are high power, 2 and 3 low; even is a good angle, odd a bad
// one. In the rows, high starts at a bat speed of 6750 and a good angle lies between 30 and 60
// degrees.
constexpr const char* kHitSounds[] = {"SFX BatHit_HighPowerGoodAngle", "SFX BatHit_HighPowerBadAngle",
                                      "SFX BatHit_LowPowerGoodAngle", "SFX BatHit_LowPowerBadAngle"};

class Launch : public DerbySceneFixture {
protected:
    void SetUp() override {
        Build();
        for (const char* s : kHitSounds) GiveClip(s, 0.25);
        HRD_Manager_HomeRunDerby::SelectedFruit = ManagerFruit::GetFruit(FRUIT::Apple);
        manager->CalculateBatForce(Access::HeightAtPlate(*manager), 0.145f);
        touched = Make("Touched");
    }
    /// Lifts the spin cap of every batted Apple, so that the launch spin can be read whole.
    void LiftSpinCaps() {
        // A cap of 0 means none. The walk reaches the copies that exist now, and the pool hands
        // the same one out again, so one call covers the later hits of a test.
        for (GameObject* go : world().GetAllObjects())
            if (go->GetName() == "p_Ball_Hit_Apple(Clone)") go->GetComponent<Rigidbody>()->SetMaxAngularVelocity(0);
    }
    /// A contact of the bat at `bat` with the fruit at `ball`, touching at `point` (none: no point).
    Ball_Hit* Hit(Vector3 bat, Vector3 ball, std::optional<Vector3> point) {
        // The pool holds a single batted Apple, so the last one must go back before another
        // contact can spawn it. Stopping the sounds and stepping once keeps HitSound from
        // reporting the previous swing.
        Pool().DespawnAllEffects(); // the previous fruit and its impact
        for (const char* s : kHitSounds) Vellora::Vell_SoundManager::Stop(s);
        Step(); // the sounds stopped go back
        return BatContact(touched, bat, ball, point);
    }
    static std::string HitSound() {
        std::string playing;
        // Joins the names if several are playing, so a swing that sounds twice fails the
        // comparison and shows both.
        for (const char* s : kHitSounds)
            if (Vellora::Vell_SoundManager::IsPlayingTrack(s)) playing += (playing.empty() ? "" : " + ") + std::string(s);
        return playing;
    }
    static bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
    static Vector3 Direction(float degrees) {
        return {std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees)), 0};
    }
    GameObject* touched = nullptr;
};

TEST_F(Launch, ForceAngleSoundAndHintCountsFollowTheSwingAndThePowerUp) {
    // At 45 degrees both speed components are equal, so covering 300 while falling 2.5 takes t =
    // sqrt(2 * 302.5 / g), about 7.85 s. Then 300 / t is the horizontal speed, about 38.2;
    // dividing by cos 45 and multiplying by the mass gives an impulse near 7.83.
    const float flight = Access::FlightForce(*manager);
    const float full = Access::MaxFlightForce(*manager);
    // The fence at 300 and the back wall at 400 from the spawn point, 2.5 above the ground.
    EXPECT_NEAR(flight, 0.145f * (300 / std::sqrt(2 * 302.5f / 9.80665f)) / 0.70710677f, 1e-4f);
    // This force is worked out with gravity 9.81, the one above with 9.80665. Swapping them shifts
    // the impulse by about 0.001, so the tolerance of 1e-4 tells them apart.
    EXPECT_NEAR(full, (400 / std::sqrt(2 * 402.5f / 9.81f)) * 0.145f / 0.70710677f, 1e-4f);
    enum Arm { None, Zip, Zoom };
    struct Row {
        const char* what;
        Arm arm;
        float degrees; // of B - P
        float speed;
        int difficulty;
        float batPower;
        float angle;     // expected launch angle
        float force;     // expected impulse along the launch direction
        int badPower, badContact;
        const char* sound;
        const char* impact;
    };
    // Without Zoom the force is flight * speed / 4000, times 1.5 at Power 5, so 7000 gives 1.75 *
    // 1.5. The bad-power count and the low-power sound have different limits: at 6000 the sound is
    // low but nothing is counted. Zoom at speed 300 still sounds low, as the sound follows the
    // bat's speed and not the force.
    const Row rows[] = {
        {"plain, 45, weak", None, 45, 4000, 0, 0, 45, flight, 1, 0, kHitSounds[2], "p_Effect_Impact_Normal"},
        {"plain, flat, strong, Power 5", None, 5, 7000, 0, 5, 5, flight * 1.75f * 1.5f, 0, 1, kHitSounds[1],
         "p_Effect_Impact_Normal"},
        {"plain, steep, difficulty 10 still counts", None, 80, 300, 10, 0, 80, flight * 0.075f, 1, 1, kHitSounds[3],
         "p_Effect_Impact_Normal"},
        {"plain, steep, difficulty 11 counts nothing", None, 80, 300, 11, 0, 80, flight * 0.075f, 0, 0, kHitSounds[3],
         "p_Effect_Impact_Normal"},
        {"Zip: 45 whatever the bat, force from the speed", Zip, -30, 5000, 0, 0, 45, flight * 1.25f, 1, 0, kHitSounds[2],
         "p_Effect_Impact_Zip"},
        {"Zoom: full force whatever the speed", Zoom, 20, 300, 0, 0, 20, full, 0, 0, kHitSounds[3], "p_Effect_Impact_Zoom"},
        {"14.9 is a bad angle", None, 14.9f, 6750, 0, 0, 14.9f, flight * 6750 / 4000, 0, 1, kHitSounds[1],
         "p_Effect_Impact_Normal"},
        {"15.1 is not", None, 15.1f, 6749, 0, 0, 15.1f, flight * 6749 / 4000, 0, 0, kHitSounds[1 + 2],
         "p_Effect_Impact_Normal"},
        {"74.9 is not", None, 74.9f, 8000, 0, 0, 74.9f, flight * 2, 0, 0, kHitSounds[1], "p_Effect_Impact_Normal"},
        {"75.1 is", None, 75.1f, 8000, 0, 0, 75.1f, flight * 2, 0, 1, kHitSounds[1], "p_Effect_Impact_Normal"},
        {"30.1 sounds good", None, 30.1f, 8000, 0, 0, 30.1f, flight * 2, 0, 0, kHitSounds[0], "p_Effect_Impact_Normal"},
        {"29.9 sounds bad", None, 29.9f, 8000, 0, 0, 29.9f, flight * 2, 0, 0, kHitSounds[1], "p_Effect_Impact_Normal"},
        {"59.9 sounds good", None, 59.9f, 6000, 0, 0, 59.9f, flight * 1.5f, 0, 0, kHitSounds[2], "p_Effect_Impact_Normal"},
        {"60.1 sounds bad", None, 60.1f, 6000, 0, 0, 60.1f, flight * 1.5f, 0, 0, kHitSounds[3], "p_Effect_Impact_Normal"},
    };
    const Vector3 ball(1, 1, 0);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Access::ZipArmed(*manager) = r.arm == Zip;
        Access::ZoomArmed(*manager) = r.arm == Zoom;
        manager->Difficulty = r.difficulty;
        Access::BatSpeed(*manager) = r.speed;
        Access::BadPower(*manager) = Access::BadContact(*manager) = 0;
        Access::BatOf(*manager)->SetBatPower(r.batPower);
        // The bat is put 1.2 behind the fruit along the row's angle, so fruit minus bat points
        // exactly that way. Touching at the fruit's own centre keeps the contact on that line,
        // where it gives no spin.
        Ball_Hit* fruit = Hit(ball - 1.2f * Direction(r.degrees), ball, ball);
        ASSERT_NE(fruit, nullptr);
        EXPECT_NEAR(Access::HitAngle(*manager), r.angle, 1e-3f);
        EXPECT_NEAR(Access::BatForce(*manager), r.force, 1e-4f);
        // The small forward push comes on top of BatForce. For the first row, x is 7.83 * 0.707 +
        // 0.05, about 5.59, and 5.59 / 0.145 is about 38.5; y lacks the push and gives 38.2.
        const Vector3 impulse = Direction(r.angle) * r.force + Vector3(0.05f, 0, 0); // HorizontalForce 0.05
        const Vector3 v = fruit->Body()->GetVelocity();
        EXPECT_NEAR(v.x, impulse.x / 0.145f, 1e-3f);
        EXPECT_NEAR(v.y, impulse.y / 0.145f, 1e-3f);
        EXPECT_FLOAT_EQ(v.z, 0);
        EXPECT_EQ(Access::BadPower(*manager), r.badPower);
        EXPECT_EQ(Access::BadContact(*manager), r.badContact);
        EXPECT_EQ(HitSound(), r.sound);
        EXPECT_EQ(Pool().IdleCount(r.impact), 1); // of two
        const std::string aura = r.arm == Zip ? "ContactEffect" : r.arm == Zoom ? "BatPowerEffect" : "";
        EXPECT_EQ(fruit->ConsumableEffect()->IsEnabled(), !aura.empty());
        if (!aura.empty()) EXPECT_EQ(fruit->ConsumableEffect()->GetCurrentAnimation(), aura);
        EXPECT_FALSE(Access::CanHitBall(*manager));
        EXPECT_TRUE(Access::InFlight(*manager));
        EXPECT_TRUE(Access::HitToReplay(*manager));
    }
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
    EXPECT_EQ(log().Count(LogLevel::Warning), 0);
}

TEST_F(Launch, TheFruitTakesThePitchedOnesPlaceRaisedToTheSpawnHeightAndNothingHitsTwice) {
    Access::BatSpeed(*manager) = 4000;
    // Below the spawn point's height (y 0): launched from that height.
    Ball_Hit* fruit = Hit({2.5f, -1.5f, 0}, {3, -1, 0.4f}, Vector3(2.8f, -1.2f, 0));
    ASSERT_NE(fruit, nullptr);
    // x is kept, y is raised from -1 to 0 and the sideways 0.4 is dropped, so the fruit starts in
    // the plane z = 0.
    EXPECT_EQ(fruit->GetTransform().GetPosition(), Vector3(3, 0, 0));
    EXPECT_EQ(Access::BallPosition(*manager), Vector3(3, 0, 0));
    EXPECT_TRUE(fruit->IsActive());
    EXPECT_EQ(Find("Bat")->GetTransform().GetPosition(), Vector3(-50, -6.2f, 0)); // parked
    // A second contact of the same swing does nothing.
    Collision again;
    again.gameObject = touched;
    again.transform = &touched->GetTransform();
    manager->BallHit(again);
    EXPECT_EQ(Pool().IdleCount("p_Ball_Hit_Apple"), 0);
    EXPECT_EQ(Access::Batted(*manager), fruit);
}

TEST_F(Launch, TheSpinFollowsTheContactAndEveryLaunchStaysFinite) {
    // With the bat at the origin, D (bat to fruit) is (1, 1, 0) at 45 degrees and C is the contact
    // point itself, so Direction(75) lies 30 degrees off D.
    const Vector3 bat(0, 0, 0), ball(1, 1, 0);
    Access::BatSpeed(*manager) = 5000;
    // The template's cap: a launch spin of thousands of radians a second leaves at 7.
    EXPECT_NEAR(Hit(bat, ball, Vector3(Direction(75) * 0.7f))->Body()->GetAngularVelocity().z, 7, 1e-3f);
    // Must follow the hit above, which needs the cap of 7 in place.
    LiftSpinCaps();
    const float inertia = 0.4f * 0.145f * 0.3f * 0.3f; // a solid sphere about its centre
    const float lengthD = std::sqrt(2.0f);
    struct Row {
        const char* what;
        Vector3 ball;
        std::optional<Vector3> point;
        float minSwipe;
        float spinTan; // S / |D|: tan of the angle between C and D; NaN: only finite
        bool zeroImpulse;
        int errors, warnings;
    };
    // NaN marks a row whose exact spin is not checked: at 90 degrees the tangent has no usable
    // value, and only finiteness matters.
    const float onlyFinite = std::nanf("");
    // A minSwipe of 0 makes the force not finite; expected then is no impulse at all, without even
    // the 0.05 push, and one error. A zero C or D gives zero spin but still a launch, as does a
    // missing contact point, which adds a warning.
    const Row rows[] = {
        {"contact on the line from bat to fruit", ball, Vector3(0.5f, 0.5f, 0), 4000, 0, false, 0, 0},
        {"30 degrees off the line", ball, Vector3(Direction(75) * 0.7f), 4000, std::tan(glm::radians(30.0f)), false, 0, 0},
        {"past 90 degrees the spin reverses", ball, Vector3(Direction(165) * 0.7f), 4000,
         std::tan(glm::radians(120.0f)), false, 0, 0},
        {"exactly 90 degrees", ball, Vector3(Direction(135) * 0.7f), 4000, onlyFinite, false, 0, 0},
        {"contact at the bat's centre (|C| 0)", ball, bat, 4000, 0, false, 0, 0},
        {"fruit at the bat's centre (|D| 0)", bat, Vector3(0.1f, 0.2f, 0), 4000, 0, false, 0, 0},
        {"no contact point", ball, std::nullopt, 4000, 0, false, 0, 1},
        {"no speed for a home run set", ball, Vector3(Direction(75) * 0.7f), 0, 0, true, 1, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        log().Clear();
        manager->minSwipeSpeedForHR = r.minSwipe;
        Access::BatSpeed(*manager) = 5000;
        Ball_Hit* fruit = Hit(bat, r.ball, r.point);
        ASSERT_NE(fruit, nullptr);
        const Vector3 v = fruit->Body()->GetVelocity();
        const Vector3 w = fruit->Body()->GetAngularVelocity();
        EXPECT_TRUE(Finite(v));
        EXPECT_TRUE(Finite(w));
        EXPECT_EQ(w.x, 0);
        EXPECT_EQ(w.y, 0);
        const float impulse = glm::length(v) * 0.145f;
        if (r.zeroImpulse) EXPECT_EQ(v, Vector3(0));
        else EXPECT_GT(impulse, 0);
        if (!std::isnan(r.spinTan)) {
            // At 30 degrees and an impulse of 10 this is 10 * 1.414 * 0.577 * 100 / 0.00522,
            // roughly 156,000 radians a second, which is why the cap had to be lifted. At 120
            // degrees the tangent is about -1.73 and the sign turns.
            const float expected = impulse * lengthD * r.spinTan * 100 / inertia;
            EXPECT_NEAR(w.z, expected, std::abs(expected) * 1e-3f + 1e-3f);
        }
        EXPECT_EQ(log().Count(LogLevel::Error), r.errors);
        EXPECT_EQ(log().Count(LogLevel::Warning), r.warnings);
    }
    // The log is cleared at the start of each row, so this reads the last one; the row that logs
    // the error has to stay last.
    EXPECT_TRUE(log().Has(LogLevel::Error, "is not finite"));
}

TEST_F(Launch, AFruitThatCannotBeLaunchedEndsThePitchWithNoStrike) {
    struct Row {
        const char* what;
        std::function<void()> spoil;
        const char* error;
    };
    // The order matters: the first row only borrows the batted copy, which the loop gives back,
    // while the second destroys its Rigidbody for good.
    const Row rows[] = {
        {"every batted copy in use",
         [&] {
             Pool().SpawnEffect("p_Ball_Hit_Apple", {0, 50, 0}, kNoTurn);
         },
         ") couldn't spawn the batted fruit, p_Ball_Hit_Apple"},
        {"a batted copy without a body",
         [&] {
             for (GameObject* go : world().GetAllObjects())
                 if (go->GetName() == "p_Ball_Hit_Apple(Clone)") world().DestroyImmediate(go->GetComponent<Rigidbody>());
         },
         ") batted fruit, p_Ball_Hit_Apple(Clone), has no Rigidbody to launch"},
    };
    int* strikes = Count(HRD_Manager_HomeRunDerby::Strike);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        log().Clear();
        r.spoil();
        // Sets up a pitch in progress, with the camera away from its place, so that the resets of
        // these values are real changes.
        Access::Pitching(*manager) = true;
        Access::ReadyNewPitch(*manager) = false;
        Ball_Hit::SetCurrentAnimation("Scream"); // a line handed over goes with the hit
        manager->cameraManager->GetTransform().SetPosition({5, 5, 5});
        // BatContact and not Hit: Hit despawns all effects first and would free the copy the first
        // row has taken.
        BatContact(touched, {0, 0, 0}, {1, 1, 0}, Vector3(0.5f, 0.5f, 0));
        EXPECT_TRUE(log().Has(LogLevel::Error, std::string("ERROR: (HRD_Manager_HomeRunDerby") + r.error));
        EXPECT_FALSE(Access::Pitching(*manager));
        EXPECT_TRUE(Access::ReadyNewPitch(*manager));
        EXPECT_FALSE(Access::InFlight(*manager));
        EXPECT_EQ(Ball_Hit::CurrentAnimation(), "");
        EXPECT_EQ(manager->cameraManager->GetTransform().GetPosition(), Access::PitchCameraLocation(*manager));
        const Ball_Hit* batted = Access::Batted(*manager);
        EXPECT_TRUE(!batted || !batted->IsActive());
        EXPECT_EQ(*strikes, 0);
        Pool().DespawnAllEffects();
    }
}

} // namespace
} // namespace derbytest
