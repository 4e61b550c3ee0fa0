// Full-screen video (world.Get<VideoPlayer>()), awaited from a timed sequence:
//
//   Sequence PlayMovie::PlayStartMovie() {
//       co_await Wait(0.05f);
//       co_await world().Get<VideoPlayer>().PlayFullScreenMovie("Intro.mp4", Color::black(),
//                                                                FullScreenMovieControlMode::CancelOnInput);
//       ...
//   }
//
// Headless, a video plays for its length in real seconds (time scale does not stretch it): an app
// asset's length comes from its index entry ({"name": "Intro.mp4", "kind": "video", "length": 2}),
// a file's from its MP4 header. In CancelOnInput mode a touch that begins in a frame after the start
// ends it at once. The world keeps running meanwhile; only the awaiting sequence waits. A video that
// cannot be found or read ends at once as failed, with a log line. Starting a video while another
// plays cancels the earlier one.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/resources.h"
#include "platform/sequence/sequence.h"

namespace mma {

class VideoClip : public Asset {
public:
    float length = 0;  // seconds
};

enum class FullScreenMovieControlMode { Full, Minimal, CancelOnInput, Hidden };
enum class VideoResult { Playing, Finished, Cancelled, Failed };

struct VideoPlayback {
    std::string source;  // the asset path or the file
    bool isFile = false;
    Color background;
    FullScreenMovieControlMode mode = FullScreenMovieControlMode::Full;
    double length = 0;
    double startedAt = 0;  // real seconds since the world began
    int startFrame = 0;
    VideoResult result = VideoResult::Playing;
    double endedAt = 0;
};

class VideoPlayer;

// What a Play call gives back: ask it, or co_await it from a sequence.
class VideoHandle {
public:
    VideoHandle() = default;
    bool done() const;
    VideoResult result() const;
    const VideoPlayback* playback() const { return playback_.get(); }
    WaitRequest operator co_await() const;

private:
    friend class VideoPlayer;
    VideoHandle(VideoPlayer* player, std::shared_ptr<VideoPlayback> p) : player_(player), playback_(std::move(p)) {}
    VideoPlayer* player_ = nullptr;
    std::shared_ptr<VideoPlayback> playback_;
};

class VideoPlayer {
public:
    explicit VideoPlayer(World& world);
    VideoPlayer(const VideoPlayer&) = delete;

    // A video asset of the app, by resource path.
    VideoHandle PlayFullScreenMovie(const std::string& assetPath, Color background,
                                    FullScreenMovieControlMode mode);
    // A file: absolute, or relative to the data folder ("Movies/Intro.mp4"; a relative path that
    // leaves the folder is refused as failed).
    VideoHandle PlayFullScreenFile(const std::filesystem::path& file, Color background,
                                   FullScreenMovieControlMode mode);
    bool isPlaying();
    // Every video started, oldest first.
    const std::vector<std::shared_ptr<VideoPlayback>>& history() const { return history_; }

    // Brings a playback up to date with the clock and the touches.
    void Update(VideoPlayback& p);

private:
    VideoHandle Start(std::shared_ptr<VideoPlayback> p, bool found);

    World& world_;
    std::shared_ptr<VideoPlayback> current_;
    std::vector<std::shared_ptr<VideoPlayback>> history_;
};

}  // namespace mma
