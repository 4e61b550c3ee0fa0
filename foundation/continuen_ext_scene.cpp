#include "foundation/continuen_ext_scene.h"

#include "platform/core/resources.h"
#include "platform/reflect/reflect.h"
#include "platform/store/prefs_store.h"

namespace mma {

MMA_COMPONENT(ContinuenExtScene, "ContinuenExtScene");

void ContinuenExtScene::Start() {
    // The sequence runs to its first wait before the name is chosen; the name lands well within it.
    StartCoroutine(DelayLoading(), "DelayLoading");
    auto& prefs = world().Get<PrefsStore>();
    NextSceneString = prefs.GetInt("Send_Multiplayer") == 1 ? "MultiPlayerSelection" : "Zorvat_GameScene";
    prefs.SetInt("Send_Multiplayer", 0);
}

Sequence ContinuenExtScene::DelayLoading() {
    world().Get<Resources>().UnloadUnusedAssets();
    co_await Wait(0.3f);
    StartCoroutine(StartLoading(), "StartLoading");
}

Sequence ContinuenExtScene::StartLoading() { co_await WaitFor(world().LoadSceneAsync(NextSceneString)); }

}  // namespace mma
