/*
 * Checks when a ParticleSystem plays, stops and counts emitted particles as its world runs. Fire
 * builds a configured system and Seconds moves the world forward. The playing state depends on
 * duration, loop, the time scale and whether the component is enabled, while Emit works apart from
 * it.
 */
#include "platform/media/particle_system.h"

#include <gtest/gtest.h>

#include "tests/support/world_fixture.h"

namespace mma {
namespace {

class ParticleSystemTest : public test::WorldTest {
protected:
    ParticleSystem* Fire(bool loop, float duration, bool playOnAwake = false) {
        GameObject* go = world().CreateGameObject("Fire");
        // The object stays inactive while the fields are set, so the system is first enabled with
        // its final loop, duration and playOnAwake values.
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->loop = loop;
        ps->duration = duration;
        ps->playOnAwake = playOnAwake;
        go->SetActive(true);
        return ps;
    }
    void Seconds(float s) { world().RunFor(s); }
};

TEST_F(ParticleSystemTest, AOneShotStopsAfterItsDurationOfScaledTimeAndALoopPlaysUntilStopped) {
    ParticleSystem* once = Fire(false, 1.0f);
    ParticleSystem* looping = Fire(true, 1.0f);
    EXPECT_FALSE(once->isPlaying()) << "without playOnAwake nothing plays until told";
    once->Play();
    looping->Play();
    Seconds(0.5f);
    EXPECT_TRUE(once->isPlaying());
    EXPECT_NEAR(once->time(), 0.5f, 0.02f);
    world().time().timeScale = 0.5f;
    Seconds(0.8f);  // 0.4 s of scaled time: 0.9 s into the cycle
    EXPECT_TRUE(once->isPlaying()) << "slow motion lengthens the cycle";
    world().time().timeScale = 1;
    // Another 0.2 s at full speed takes the cycle from 0.9 to 1.1 s, past its duration of 1.
    Seconds(0.2f);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_TRUE(once->isStopped());
    EXPECT_TRUE(looping->isPlaying());
    EXPECT_LT(looping->time(), 1.0f) << "a loop's time goes round its cycle";
    looping->Stop();
    EXPECT_FALSE(looping->isPlaying());

    once->Play();
    Seconds(0.5f);
    once->Play();  // playing already: the cycle goes on
    // The cycle reaches 0.5 + 0.6 = 1.1 s and ends. Had the second Play restarted it, it would
    // stand at 0.6 s and still be playing.
    Seconds(0.6f);
    EXPECT_FALSE(once->isPlaying());
}

TEST_F(ParticleSystemTest, EmitCountsWhatItPutsOutAndHidingStops) {
    ParticleSystem* fire = Fire(true, 2.0f, true);
    EXPECT_TRUE(fire->isPlaying()) << "playOnAwake starts it when enabled";
    fire->Emit(30);
    fire->Emit(-4);
    fire->Stop();
    fire->Emit(5);
    // 30 + 0 + 5 = 35: Stop does not reset the count.
    EXPECT_EQ(fire->emittedCount(), 35) << "a negative count puts out nothing; a stopped system still emits";
    fire->Play();
    fire->gameObject()->SetActive(false);
    EXPECT_FALSE(fire->isPlaying());
    fire->gameObject()->SetActive(true);
    // Coming back into view counts as being enabled again, so playOnAwake restarts it.
    EXPECT_TRUE(fire->isPlaying());
    fire->enabled = false;
    EXPECT_FALSE(fire->isPlaying());
}

}  // namespace
}  // namespace mma
