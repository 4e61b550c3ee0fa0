#include "foundation/play_movie.h"

#include "platform/media/video_player.h"
#include "platform/reflect/reflect.h"
#include "platform/store/prefs_store.h"

namespace mma {

MMA_COMPONENT(PlayMovie, "PlayMovie").Method("StartNextScene", &PlayMovie::StartNextScene);

// Every number the game formats or parses goes through the locale-free en-us helpers of
// platform/text, so there is no process culture to set here.
void PlayMovie::OnEnable() {
    if (played_) return;
    played_ = true;
    StartCoroutine(PlayStartMovie(), "PlayStartMovie");
}

Sequence PlayMovie::PlayStartMovie() {
    co_await Wait(0.05f);
    co_await world().Get<VideoPlayer>().PlayFullScreenMovie("Intro.mp4", Color::black(),
                                                             FullScreenMovieControlMode::CancelOnInput);
    // Stores that cannot be read always read "not visited": that would be the tutorial every start.
    auto& prefs = world().Get<PrefsStore>();
    const bool visited = !prefs.readable() || prefs.GetInt("TutorialVisited") != 0;
    StartCoroutine(StartLoading(visited ? "MainMenu" : "Tutorial"), "StartLoading");
}

Sequence PlayMovie::StartLoading(std::string LevelName) { co_await WaitFor(world().LoadSceneAsync(LevelName)); }

}  // namespace mma
