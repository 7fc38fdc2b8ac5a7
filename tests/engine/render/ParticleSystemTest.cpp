/*
 * Drives particle systems by hand with Simulate and Emit, so most expected counts and positions
 * follow from plain arithmetic. Make builds a system that waits for Play, with a fixed seed; the
 * settings decide when particles are born, where they start and how they age. Emitting, playing
 * and being alive are separate states, and the one-shot and stop tests walk through them. The last
 * test instead lets the scene's frames start and advance the system.
 */
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Node.h"
#include "engine/math/Mathf.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

class ParticleSystemTest : public render_test::SceneTest {
protected:
    // A system built but not yet playing, with long lives so nothing dies unasked.
    ParticleSystem* Make(ParticleSettings settings = {}) {
        Node* node = MakeNode("Effect");
        // The scope opens before the component is added and closes on return, when the settings,
        // with playOnAwake off, are already in place.
        BuildScope build;
        auto* ps = node->AddComponent<ParticleSystem>();
        settings.playOnAwake = false;
        // A seed of 0 is replaced by 7 to keep runs repeatable; a test that sets its own seed
        // keeps it.
        settings.randomSeed = settings.randomSeed ? settings.randomSeed : 7;
        ps->Settings() = settings;
        return ps;
    }
    // With a life of 100 seconds nothing expires during a test, so counts show births alone.
    static ParticleSettings LongLived() {
        ParticleSettings s;
        s.startLifetime = 100;
        return s;
    }
};

TEST_F(ParticleSystemTest, RateAndBurstsEmitOnTime) {
    ParticleSettings s = LongLived();
    s.duration = 2;
    s.rateOverTime = 10;
    s.bursts = {{0, 5}, {1.5f, 20}};
    ParticleSystem* ps = Make(s);
    ps->Play();
    // The extra millisecond puts the later checks just past the round times instead of on them,
    // where rounding in the summed steps could decide whether a burst had fired.
    ps->Simulate(0.001f);
    EXPECT_EQ(ps->ParticleCount(), 5u);  // the burst at 0
    for (int i = 0; i < 100; ++i)
        ps->Simulate(0.01f);  // to 1.001 s
    // Ten from one second of rate plus the burst of 5.
    EXPECT_EQ(ps->ParticleCount(), 15u);
    for (int i = 0; i < 50; ++i)
        ps->Simulate(0.01f);  // to 1.501 s: past the second burst
    // 15 from the rate, plus bursts of 5 and 20.
    EXPECT_EQ(ps->ParticleCount(), 40u);
    // Looping: to 2.001 s, five more from the rate, and the next cycle fires its bursts again.
    for (int i = 0; i < 50; ++i)
        ps->Simulate(0.01f);
    // 20 from two seconds of rate, 25 from the first cycle's bursts and 5 from the second cycle's
    // burst at 0. Playback time has wrapped at the duration of 2.
    EXPECT_EQ(ps->ParticleCount(), 50u);
    EXPECT_NEAR(ps->PlaybackTime(), 0.001f, 1e-4);
}

TEST_F(ParticleSystemTest, OneShotPlaysUntilItsLastParticleDies) {
    ParticleSettings s;
    s.looping = false;
    s.duration = 0.5f;
    s.rateOverTime = 0;
    s.bursts = {{0, 8}};
    s.startLifetime = 1;
    ParticleSystem* ps = Make(s);
    ps->Play();
    // One step carries it past the duration of 0.5: emission is over, but the particles are 0.6
    // into a life of 1, so the system still plays. The next step takes them to 1.1 and ends both.
    ps->Simulate(0.6f);
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_EQ(ps->ParticleCount(), 8u);
    ps->Simulate(0.5f);
    EXPECT_EQ(ps->ParticleCount(), 0u);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, StopKeepsLiveParticlesUnlessCleared) {
    ParticleSettings s = LongLived();
    s.rateOverTime = 100;
    ParticleSystem* ps = Make(s);
    ps->Play();
    ps->Simulate(0.1f);
    size_t n = ps->ParticleCount();
    ASSERT_EQ(n, 10u);
    // Stop ends emission and playing, while IsAlive stays true as long as particles remain.
    ps->Stop();
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_TRUE(ps->IsAlive());
    ps->Simulate(0.5f);
    EXPECT_EQ(ps->ParticleCount(), n);  // nothing new
    // Playing again adds to the survivors: 10 plus 10 more from a tenth of a second at 100 per
    // second.
    ps->Play();
    ps->Simulate(0.1f);
    EXPECT_EQ(ps->ParticleCount(), 2 * n);
    // Clear removes particles without stopping the system. The step that follows makes new ones,
    // so that Stop(true) has something to remove.
    ps->Clear();
    EXPECT_EQ(ps->ParticleCount(), 0u);
    EXPECT_TRUE(ps->IsPlaying());
    ps->Simulate(0.1f);
    ps->Stop(true);
    EXPECT_EQ(ps->ParticleCount(), 0u);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, ShapesPlaceAndAimTheirParticles) {
    struct Case {
        ParticleShape shape;
        bool edge;
        std::function<void(const Particle&)> check;
    };
    const float r = 0.5f;
    const Case cases[] = {
        {ParticleShape::Point, false,
         [](const Particle& p) {
             EXPECT_EQ(p.position, Vector3::Zero());
             // No case sets startSpeed, so 2 is the default speed; the cone's 25 degrees below is
             // likewise the default.
             EXPECT_NEAR(p.velocity.Magnitude(), 2, 1e-4);
         }},
        {ParticleShape::Sphere, false,
         [&](const Particle& p) {
             EXPECT_LE(p.position.Magnitude(), r + 1e-5);
             EXPECT_GT(Vector3::Dot(p.position, p.velocity), 0);  // outward
         }},
        {ParticleShape::Sphere, true,
         [&](const Particle& p) { EXPECT_NEAR(p.position.Magnitude(), r, 1e-4); }},
        {ParticleShape::Cone, false,
         [&](const Particle& p) {
             EXPECT_NEAR(p.position.z, 0, 1e-6);
             EXPECT_LE(std::hypot(p.position.x, p.position.y), r + 1e-5);
             // The cosine of the angle to +Z is the z component divided by the length.
             float angle = std::acos(p.velocity.z / p.velocity.Magnitude()) * Mathf::RAD2DEG;
             EXPECT_LE(angle, 25 + 1e-3);  // within the cone around +Z
         }},
        {ParticleShape::Circle, true,
         [&](const Particle& p) {
             EXPECT_NEAR(p.position.z, 0, 1e-6);
             EXPECT_NEAR(std::hypot(p.position.x, p.position.y), r, 1e-4);
             EXPECT_NEAR(p.velocity.z, 0, 1e-6);
             EXPECT_GT(Vector3::Dot(p.position, p.velocity), 0);
         }},
    };
    for (const Case& c : cases) {
        ParticleSettings s = LongLived();
        s.shape = c.shape;
        s.radius = r;
        s.emitFromEdge = c.edge;
        ParticleSystem* ps = Make(s);
        // Emit works without Play, and no time is simulated, so the checks see particles exactly
        // as they are born.
        ps->Emit(200);
        // Too few particles, in the extreme none, would let the loop pass without testing much.
        ASSERT_EQ(ps->ParticleCount(), 200u);
        for (const Particle& p : ps->Particles())
            c.check(p);
    }
}

TEST_F(ParticleSystemTest, GravityAndLifetimeCurvesShapeTheFlight) {
    ParticleSettings s = LongLived();
    s.shape = ParticleShape::Point;
    s.startSpeed = 0;
    s.gravityModifier = 1;
    s.startLifetime = 2;
    // A single value fixes size and colour, so the curves alone account for any change.
    s.startSize = MinMaxFloat(0.4f);
    s.startColor = MinMaxColor(Color(1, 0.5f, 0, 1));
    s.sizeOverLifetime.keys = {{0, 1}, {1, 0}};
    s.colorOverLifetime.keys = {{0, Color::White()}, {1, Color(1, 1, 1, 0)}};
    ParticleSystem* ps = Make(s);
    ps->Emit(1);
    // A hundred steps make one second, half of the 2-second life.
    for (int i = 0; i < 100; ++i)
        ps->Simulate(0.01f);
    const Particle& p = ps->Particles()[0];
    EXPECT_NEAR(p.velocity.y, -9.81f, 1e-3);
    // Free fall gives 4.905. Stepping at 0.01 s is off by about half a step's worth of speed, 0.5
    // * 9.81 * 0.01 = 0.049, which the 0.06 allows for.
    EXPECT_NEAR(p.position.y, -0.5f * 9.81f, 0.06f);
    // The curve multiplies the start value: 0.4 * 0.5 = 0.2. For the colour, green stays at 0.5 *
    // 1 while alpha fades to 1 * 0.5.
    EXPECT_NEAR(ps->CurrentSize(p), 0.2f, 1e-3);  // half way through its life
    Color c = ps->CurrentColor(p);
    EXPECT_NEAR(c.g, 0.5f, 1e-4);
    EXPECT_NEAR(c.a, 0.5f, 1e-3);
}

TEST_F(ParticleSystemTest, LocalParticlesFollowTheirNodeWorldOnesStay) {
    for (ParticleSpace space : {ParticleSpace::Local, ParticleSpace::World}) {
        ParticleSettings s = LongLived();
        s.shape = ParticleShape::Point;
        s.startSpeed = 0;
        s.simulationSpace = space;
        ParticleSystem* ps = Make(s);
        ps->GetNode()->SetPosition({1, 2, 3});
        ps->Emit(1);
        // Moving the node after the birth tells the spaces apart: a local particle at the origin
        // goes along to (5, 0, 0), a world one stays at (1, 2, 3).
        ps->GetNode()->SetPosition({5, 0, 0});
        Vector3 expected = space == ParticleSpace::Local ? Vector3(5, 0, 0) : Vector3(1, 2, 3);
        EXPECT_EQ(ps->WorldPosition(ps->Particles()[0]), expected);
    }
}

TEST_F(ParticleSystemTest, CapacityAndSeedAreKept) {
    ParticleSettings s = LongLived();
    s.maxParticles = 30;
    s.randomSeed = 99;
    ParticleSystem* a = Make(s);
    ParticleSystem* b = Make(s);
    // 50 are asked for and 30 fit. Two systems with one seed must draw the same random values in
    // the same order.
    a->Emit(50);
    b->Emit(50);
    EXPECT_EQ(a->ParticleCount(), 30u);
    for (size_t i = 0; i < 30; ++i)
        EXPECT_EQ(a->Particles()[i].velocity, b->Particles()[i].velocity);
}

TEST_F(ParticleSystemTest, PlaysOnAwakeOnGameTimeAndClearsWhenDeactivated) {
    Node* node = MakeNode("Splash");
    // Added without Make, so that playOnAwake keeps its default and the scene starts the system.
    auto* ps = node->AddComponent<ParticleSystem>();
    ps->Settings().rateOverTime = 60;
    ps->Settings().startLifetime = 10;
    Frames(1);  // enabling starts it
    // Drops what the starting frame emitted, so the count covers the next 30 frames alone. At 60
    // per second they give about 30, which means frames of a sixtieth of a second; one more or
    // less is allowed for rounding.
    ps->Clear();
    Frames(30);
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_NEAR(static_cast<double>(ps->ParticleCount()), 30, 1);
    node->SetActive(false);
    EXPECT_EQ(ps->ParticleCount(), 0u);
    EXPECT_FALSE(ps->IsPlaying());
    // Time is frozen before the node is switched on again, so no game time can pass in which the
    // restarted system would emit.
    engine::Time::SetTimeScale(0);
    node->SetActive(true);
    Frames(30);  // game time stands still
    EXPECT_EQ(ps->ParticleCount(), 0u);
}

}  // namespace
