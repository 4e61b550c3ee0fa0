/*
 * Drives AudioSource components through Play, PlayOneShot, Pause and Stop and checks what they
 * report after the world has run for a stated time. MakeSource creates a fresh object with a
 * source and, given a name, loads its clip from the Sounds folder. The sources share the world's
 * AudioSettings, which holds the master volume and a record of plays. Time moves forward through
 * RunFor, so each check depends on the seconds run before it.
 */
#include "platform/media/audio_source.h"

#include "platform/media/audio_settings.h"
#include "tests/media/media_fixture.h"

namespace mma {
namespace {

class AudioTest : public test::MediaTest {
protected:
    AudioClip* Clip(const char* name) { return res().Load<AudioClip>(std::string("Sounds/") + name); }
    AudioSource* MakeSource(const char* clip = nullptr) {
        auto* s = world().CreateGameObject("Speaker")->AddComponent<AudioSource>();
        if (clip) s->clip = Clip(clip);
        return s;
    }
};

TEST_F(AudioTest, AClipPlaysForItsLengthInRealTimeWhateverTheTimeScale) {
    auto* s = MakeSource("Punch");  // 0.5 s
    // With the scale at zero, game time stands still, so progress in the checks below can come
    // from real time alone.
    world().time().timeScale = 0;
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    world().RunFor(0.45f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.45f, 0.02f);
    world().RunFor(0.1f);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, ALoopPlaysUntilStoppedAndAOneShotSoundsOverTheClip) {
    auto* s = MakeSource("Music");
    s->loop = true;
    s->Play();
    world().RunFor(10);
    EXPECT_TRUE(s->isPlaying());
    // Ten seconds is longer than the clip, so a position under 3 shows that it wraps at each round
    // instead of growing.
    EXPECT_LT(s->time(), 3.0f);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());

    s->PlayOneShot(Clip("Punch"), 0.5f);
    EXPECT_TRUE(s->isPlaying()) << "a one-shot alone makes the source play";
    EXPECT_EQ(s->clip.get(), Clip("Music")) << "a one-shot leaves the clip";
    world().RunFor(0.6f);
    EXPECT_FALSE(s->isPlaying());
    // The record keeps both starts in order: entry 0 is the looped Play, entry 1 the one-shot.
    ASSERT_EQ(world().Get<AudioSettings>().plays().size(), 2u);
    const AudioPlay& shot = world().Get<AudioSettings>().plays()[1];
    EXPECT_EQ(shot.clip, "Punch");
    EXPECT_TRUE(shot.oneShot);
    EXPECT_FLOAT_EQ(shot.volume, 0.5f);
}

TEST_F(AudioTest, MuteAndTheMasterVolumeSilenceWithoutStopping) {
    auto* s = MakeSource("Music");
    s->volume = 0.8f;
    s->Play();
    world().Get<AudioSettings>().SetMasterVolume(0.5f);
    // The source's own volume times the master: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(s->effectiveVolume(), 0.4f);
    s->mute = true;
    EXPECT_EQ(s->effectiveVolume(), 0.0f);
    EXPECT_TRUE(s->isPlaying());
    // A master volume above 1 is clamped to 1.
    world().Get<AudioSettings>().SetMasterVolume(3);
    EXPECT_EQ(world().Get<AudioSettings>().masterVolume(), 1.0f);
}

TEST_F(AudioTest, ADisabledOrHiddenSourceStopsAndWillNotPlay) {
    auto* s = MakeSource("Music");
    s->loop = true;
    s->Play();
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(world().Debug().Contains("cannot play while disabled"));
    s->playOnAwake = true;
    s->gameObject()->SetActive(true);
    EXPECT_TRUE(s->isPlaying()) << "play on awake starts it when it comes back";
    s->clip = Clip("Punch");
    EXPECT_FALSE(s->isPlaying()) << "a new clip stops the old one";
}

TEST_F(AudioTest, PauseHoldsThePosition) {
    auto* s = MakeSource("Music");
    s->playOnAwake = false;
    s->Play();
    world().RunFor(1);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    // Five paused seconds leave the position at 1.0. The clip then ends between 2.9 and 3.1
    // seconds of actual play.
    world().RunFor(5);
    s->UnPause();
    EXPECT_NEAR(s->time(), 1.0f, 0.02f);
    world().RunFor(1.9f);
    EXPECT_TRUE(s->isPlaying());
    world().RunFor(0.2f);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, AClipWithABadLengthIsSilentAndANullOneShotIsRefused) {
    auto* s = MakeSource("Bad");
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    s->PlayOneShot(nullptr);
    EXPECT_TRUE(world().Debug().Contains("PlayOneShot without a clip"));
}

}  // namespace
}  // namespace mma
