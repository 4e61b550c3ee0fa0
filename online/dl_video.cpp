/*
 * Plays a stored intro full screen when the data folder has one, and in either case ends by
 * enabling the PlayMovie on the same object. Start picks the path; PlayDownloaded waits for the
 * film before it goes on.
 */
#include "online/dl_video.h"

#include <filesystem>

#include "foundation/play_movie.h"
#include "platform/core/world.h"
#include "platform/media/video_player.h"
#include "platform/reflect/reflect.h"

namespace mma {

MMA_COMPONENT(DL_Video, "DL_Video").Method("withoutVideo", &DL_Video::withoutVideo);

void DL_Video::Start() {
    const auto file = world().settings().dataFolder / "Movies" / "Intro.mp4";
    // With an error code, a failed check counts as no file instead of throwing.
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        Debug().Log(file.string());
        StartCoroutine(PlayDownloaded(), "PlayDownloaded");
        return;
    }
    // No stored video: the app's own intro plays.
    Debug().Log("Start2");
    withoutVideo();
}

Sequence DL_Video::PlayDownloaded() {
    co_await world().Get<VideoPlayer>().PlayFullScreenFile(world().settings().dataFolder / "Movies" / "Intro.mp4",
                                                           Color::black(), FullScreenMovieControlMode::Hidden);
    co_await Wait(0.05f);
    withoutVideo();
}

void DL_Video::withoutVideo() {
    // An object without a PlayMovie is left as it is.
    if (auto* movie = GetComponent<PlayMovie>()) movie->enabled = true;
}

}  // namespace mma
