/*
 * Plays videos as timed records, without showing a picture. Both Play calls fill in a
 * VideoPlayback and pass it to Start, which stamps the clock, ends the video before it and returns
 * a handle. Nothing here runs per frame: a playback settles when Update is called, by isPlaying(),
 * by the next Start or by a handle being asked. The player, the history and the handles share the
 * same record.
 */
#include "platform/media/video_player.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/core/json_fields.h"
#include "platform/media/mp4_duration.h"

namespace mma {

namespace {
std::unique_ptr<Asset> MakeVideo(const Json& e) {
    auto v = std::make_unique<VideoClip>();
    // A missing or negative length becomes 0, and such a video finishes at its first update.
    v->length = std::max(0.0f, FloatField(e, "length", 0));
    return v;
}
constexpr std::size_t kMaxHistory = 1000;
}  // namespace

MMA_ASSET_KIND("video", MakeVideo);

bool VideoHandle::done() const { return result() != VideoResult::Playing; }

VideoResult VideoHandle::result() const {
    // An empty handle counts as failed, and therefore as done, so awaiting it does not wait for
    // ever.
    if (!playback_) return VideoResult::Failed;
    if (player_) player_->Update(*playback_);
    return playback_->result;
}

WaitRequest VideoHandle::operator co_await() const {
    // The condition keeps its own copy of the handle, because the awaited one is often a
    // temporary; the copy also keeps the playback alive.
    VideoHandle self = *this;
    return WaitUntil([self] { return self.done(); });
}

VideoPlayer::VideoPlayer(World& world) : world_(world) {}

void VideoPlayer::Update(VideoPlayback& p) {
    // A settled result is final; later touches and clock readings do not change it.
    if (p.result != VideoResult::Playing) return;
    const double now = world_.time().unscaledTimeAsDouble();
    // The comparison is strict, so the touch that led to the start does not cancel the video in
    // the same frame.
    if (p.mode == FullScreenMovieControlMode::CancelOnInput &&
        world_.Get<Input>().lastTouchBeganFrame() > p.startFrame) {
        p.result = VideoResult::Cancelled;
        p.endedAt = now;
        return;
    }
    // The small margin absorbs rounding in the clock. The end time is the exact one: started at 10
    // with length 2 and asked at 12.3, the video ended at 12.
    if (now - p.startedAt >= p.length - 1e-6) {
        p.result = VideoResult::Finished;
        p.endedAt = p.startedAt + p.length;
    }
}

bool VideoPlayer::isPlaying() {
    if (!current_) return false;
    Update(*current_);
    return current_->result == VideoResult::Playing;
}

VideoHandle VideoPlayer::Start(std::shared_ptr<VideoPlayback> p, bool found) {
    if (current_) {
        // Updating first lets a video whose time has run out count as finished; only one still
        // running is cancelled.
        Update(*current_);
        if (current_->result == VideoResult::Playing) {
            current_->result = VideoResult::Cancelled;
            current_->endedAt = world_.time().unscaledTimeAsDouble();
        }
    }
    p->startedAt = world_.time().unscaledTimeAsDouble();
    p->startFrame = world_.time().frameCount;
    // A video that was not found still becomes the current one and enters the history, with equal
    // start and end times.
    if (!found) {
        p->result = VideoResult::Failed;
        p->endedAt = p->startedAt;
    }
    current_ = p;
    // At 1000 entries the oldest 500 are dropped before the new one is added, leaving 501. Handles
    // to dropped playbacks stay valid through their shared pointer.
    if (history_.size() >= kMaxHistory) history_.erase(history_.begin(), history_.begin() + kMaxHistory / 2);
    history_.push_back(p);
    return VideoHandle(this, p);
}

VideoHandle VideoPlayer::PlayFullScreenMovie(const std::string& assetPath, Color background,
                                             FullScreenMovieControlMode mode) {
    auto p = std::make_shared<VideoPlayback>();
    p->source = assetPath;
    p->background = background;
    p->mode = mode;
    auto& resources = world_.Get<Resources>();
    VideoClip* clip = resources.Exists(assetPath) ? resources.Load<VideoClip>(assetPath) : nullptr;
    if (clip) p->length = clip->length;
    else world_.Debug().LogWarning("Video: no video asset '" + assetPath + "'");
    return Start(std::move(p), clip != nullptr);
}

VideoHandle VideoPlayer::PlayFullScreenFile(const std::filesystem::path& file, Color background,
                                            FullScreenMovieControlMode mode) {
    auto p = std::make_shared<VideoPlayback>();
    std::filesystem::path full = file.is_absolute() ? file : world_.settings().dataFolder / file;
    p->source = full.string();
    p->isFile = true;
    p->background = background;
    p->mode = mode;
    // A relative name may come from a download: it must stay inside the data folder.
    std::optional<double> length;
    if (file.is_absolute() || Resources::IsSafePath(file.generic_string())) length = ReadMp4Duration(full);
    if (length) p->length = *length;
    else world_.Debug().LogWarning("Video: cannot play the file " + file.filename().string());
    // A refused path and an unreadable header both leave the length empty, so both end as failed.
    return Start(std::move(p), length.has_value());
}

}  // namespace mma
