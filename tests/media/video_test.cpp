/*
 * Checks full screen video playback from the start call to its result, and the reading of a
 * video's length from an MP4 file. IntroPlayer runs a coroutine that waits on a VideoHandle and
 * records the result and time once it resumes; VideoTest starts it and steps frames. The MP4 tests
 * build small files byte by byte with Put32, Put64, PutType and Mp4, save them under the data
 * folder, and pass them to ReadMp4Duration or to the player. Those files hold headers without any
 * pictures, as the length is all that the tests need.
 */
#include "platform/media/video_player.h"

#include <fstream>
#include <vector>

#include "platform/input/input.h"
#include "platform/media/mp4_duration.h"
#include "tests/media/media_fixture.h"

namespace mma {
namespace {

// Plays the intro the way the first scene does and notes when the call came back.
class IntroPlayer : public Component {
public:
    // Stays at -1 until the coroutine resumes, which lets a test tell "still waiting" from any
    // real time.
    float returnedAt = -1;
    VideoResult result = VideoResult::Playing;
    FullScreenMovieControlMode mode = FullScreenMovieControlMode::CancelOnInput;
    std::string asset = "Intro.mp4";
    Sequence Play() {
        VideoHandle video = world().Get<VideoPlayer>().PlayFullScreenMovie(asset, Color::black(), mode);
        // The coroutine is suspended here until the video ends, so the result and time below are
        // final when they are stored.
        co_await video;
        result = video.result();
        returnedAt = time().unscaledTime;
    }
};

class VideoTest : public test::MediaTest {
protected:
    IntroPlayer* StartIntro(FullScreenMovieControlMode mode = FullScreenMovieControlMode::CancelOnInput,
                            const char* asset = "Intro.mp4") {
        auto* p = world().CreateGameObject("Intro")->AddComponent<IntroPlayer>();
        // Mode and asset must be set before StartCoroutine, because Play reads them when it makes
        // the start call.
        p->mode = mode;
        p->asset = asset;
        p->StartCoroutine(p->Play());
        return p;
    }
    void Frames(float seconds) { world().RunFor(seconds, 1.0f / 60); }
};

TEST_F(VideoTest, AVideoBlocksItsSequenceForItsLengthInRealTime) {
    world().time().timeScale = 0.25f;
    IntroPlayer* p = StartIntro();
    // Just short of the 2 s length. At a scale of 0.25 only about 0.49 s of game time has passed,
    // so a video timed by game time would run on far beyond the next check.
    Frames(1.95f);
    EXPECT_EQ(p->returnedAt, -1);
    EXPECT_TRUE(world().Get<VideoPlayer>().isPlaying());
    Frames(0.1f);
    EXPECT_EQ(p->result, VideoResult::Finished);
    // The wait can end only on a frame, so the time may be off by up to one and a half frames,
    // 0.025 s.
    EXPECT_NEAR(p->returnedAt, 2.0f, 1.5f / 60);
}

TEST_F(VideoTest, ATouchEndsACancellableVideoAtOnce) {
    IntroPlayer* p = StartIntro();
    Frames(0.5f);
    world().Get<Input>().Tap(0, {300, 400});
    // One frame is enough: the touch is seen and the waiting coroutine resumes within the same
    // step.
    world().Step(1.0f / 60);
    EXPECT_EQ(p->result, VideoResult::Cancelled);
    EXPECT_NEAR(p->returnedAt, 0.5f + 1.0f / 60, 1e-3f);
    EXPECT_FALSE(world().Get<VideoPlayer>().isPlaying());
}

TEST_F(VideoTest, TouchesDoNotEndOtherModesNorATouchFromBeforeTheStart) {
    IntroPlayer* full = StartIntro(FullScreenMovieControlMode::Full);
    Frames(0.5f);
    world().Get<Input>().Tap(0, {300, 400});
    // The tap comes at 0.5 s and is still without effect at 1.0 s; the video then runs to its
    // normal end before 2.1 s.
    Frames(0.5f);
    EXPECT_EQ(full->result, VideoResult::Playing);
    Frames(1.1f);
    EXPECT_EQ(full->result, VideoResult::Finished);

    world().Get<Input>().BeginTouch(1, {10, 10});
    world().Step(1.0f / 60);  // the touch began in this frame, before the video below starts
    IntroPlayer* late = StartIntro();
    Frames(0.5f);
    EXPECT_EQ(late->result, VideoResult::Playing);
}

TEST_F(VideoTest, AMissingVideoEndsAsFailedWithALine) {
    IntroPlayer* p = StartIntro(FullScreenMovieControlMode::CancelOnInput, "Outro.mp4");
    world().Step(1.0f / 60);
    EXPECT_EQ(p->result, VideoResult::Failed);
    EXPECT_TRUE(world().Debug().Contains("no video asset 'Outro.mp4'"));
}

// Writes the highest byte first, the byte order of MP4 numbers. For example, 600 (0x258) becomes
// 00 00 02 58.
void Put32(std::vector<unsigned char>& b, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<unsigned char>(v >> s));
}
void Put64(std::vector<unsigned char>& b, std::uint64_t v) {
    Put32(b, static_cast<std::uint32_t>(v >> 32));
    Put32(b, static_cast<std::uint32_t>(v));
}
void PutType(std::vector<unsigned char>& b, const char* t) { b.insert(b.end(), t, t + 4); }

// ftyp, a free box, then moov holding a track box before mvhd.
std::vector<unsigned char> Mp4(int version, std::uint32_t timescale, std::uint64_t duration) {
    std::vector<unsigned char> f;
    Put32(f, 16), PutType(f, "ftyp"), PutType(f, "isom"), Put32(f, 0);
    // A box to be skipped: its size of 12 counts the 8 header bytes and 4 bytes of content.
    Put32(f, 12), PutType(f, "free"), Put32(f, 0);
    std::vector<unsigned char> mvhd;
    mvhd.push_back(static_cast<unsigned char>(version)), mvhd.insert(mvhd.end(), 3, 0);
    // Version 1 stores the creation time, modification time and duration in 64 bits, version 0 in
    // 32. The timescale is 32 bits in both but begins at a different offset, so a reader must look
    // at the version byte first.
    if (version == 1) Put64(mvhd, 0), Put64(mvhd, 0), Put32(mvhd, timescale), Put64(mvhd, duration);
    else Put32(mvhd, 0), Put32(mvhd, 0), Put32(mvhd, timescale), Put32(mvhd, static_cast<std::uint32_t>(duration));
    mvhd.insert(mvhd.end(), 80, 0);
    std::vector<unsigned char> moov;
    // An empty track box, just its 8 byte header, so the reader has to step over a sibling to
    // reach mvhd.
    Put32(moov, 8), PutType(moov, "trak");
    Put32(moov, static_cast<std::uint32_t>(8 + mvhd.size())), PutType(moov, "mvhd");
    moov.insert(moov.end(), mvhd.begin(), mvhd.end());
    Put32(f, static_cast<std::uint32_t>(8 + moov.size())), PutType(f, "moov");
    f.insert(f.end(), moov.begin(), moov.end());
    return f;
}

class Mp4Test : public VideoTest {
protected:
    std::filesystem::path Write(const char* name, const std::vector<unsigned char>& bytes) {
        std::filesystem::create_directories(dataFolder() / "Movies");
        auto path = dataFolder() / "Movies" / name;
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the path is returned.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return path;
    }
};

TEST_F(Mp4Test, TheLengthComesFromTheMovieHeaderOfEitherVersion) {
    // Length is duration over timescale: 1500 / 600 = 2.5 here, and 3250 / 1000 = 3.25 below.
    EXPECT_DOUBLE_EQ(*ReadMp4Duration(Write("a.mp4", Mp4(0, 600, 1500))), 2.5);
    EXPECT_DOUBLE_EQ(*ReadMp4Duration(Write("b.mp4", Mp4(1, 1000, 3250))), 3.25);
}

TEST_F(Mp4Test, DamagedFilesGiveNoLength) {
    auto good = Mp4(0, 600, 1500);
    // The movie box starts at byte 28 and the mvhd content at 52, so a cut at 60 removes the
    // timescale and duration.
    auto truncated = std::vector<unsigned char>(good.begin(), good.begin() + 60);
    auto oversized = good;
    // The box is 124 bytes long, which fits in the last byte of its size field. Changing that byte
    // to 0xFF makes it claim 255.
    oversized[28 + 3] = 0xFF;  // the moov box claims more than the file holds
    // A timescale of zero would mean dividing by zero, so it has to give no length.
    auto zeroScale = Mp4(0, 0, 1500);
    auto huge = good;
    // A size of 1 tells the reader to take a 64-bit size from the 8 bytes after the type. Here
    // those are the "isom" text and a zero, which together make a number far larger than the file.
    huge[0] = 0, huge[1] = 0, huge[2] = 0, huge[3] = 1;  // a 64-bit size that is not there
    EXPECT_FALSE(ReadMp4Duration(Write("t.mp4", truncated)));
    EXPECT_FALSE(ReadMp4Duration(Write("o.mp4", oversized)));
    EXPECT_FALSE(ReadMp4Duration(Write("z.mp4", zeroScale)));
    EXPECT_FALSE(ReadMp4Duration(Write("h.mp4", huge)));
    EXPECT_FALSE(ReadMp4Duration(Write("e.mp4", {})));
    EXPECT_FALSE(ReadMp4Duration(dataFolder() / "none.mp4"));
}

TEST_F(Mp4Test, ADownloadedFilePlaysForItsLength) {
    Write("Intro.mp4", Mp4(0, 600, 600));
    auto& player = world().Get<VideoPlayer>();
    VideoHandle v = player.PlayFullScreenFile("Movies/Intro.mp4", Color::black(), FullScreenMovieControlMode::Full);
    world().RunFor(0.95f);
    EXPECT_FALSE(v.done());
    world().RunFor(0.1f);
    EXPECT_EQ(v.result(), VideoResult::Finished);
    VideoHandle bad = player.PlayFullScreenFile(Write("bad.mp4", {1, 2, 3}), Color::black(),
                                                FullScreenMovieControlMode::Full);
    // The failure is known as soon as the call returns, with no frame run in between.
    EXPECT_EQ(bad.result(), VideoResult::Failed);
    Write("x.mp4", Mp4(0, 600, 600));
    // The path climbs out of the data folder and back in by name, so it ends at a file that exists
    // inside. It is still refused.
    VideoHandle outside = player.PlayFullScreenFile("../" + dataFolder().filename().string() + "/Movies/x.mp4",
                                                    Color::black(), FullScreenMovieControlMode::Full);
    EXPECT_EQ(outside.result(), VideoResult::Failed) << "a relative path may not leave the data folder";
    // The history counts all three calls, including the two that failed.
    ASSERT_EQ(player.history().size(), 3u);
}

}  // namespace
}  // namespace mma
