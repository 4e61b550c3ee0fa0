// The fight scene driven to its end: by the decision after three rounds (the clock's fields set
// near the end of round 3) or by a finish (the damage rules' hand-over flags set and the entry
// called), with handles on the end sequence and the results board.
#pragma once

#include "fight/ending/ending.h"
#include "fight/ending/win_board.h"
#include "fight/ending/winning_by_points.h"
#include "fight/setup/spawn_script.h"
#include "platform/store/prefs_store.h"
#include "platform/store/save_store.h"
#include "platform/ui/text.h"
#include "tests/fight/rounds_test_support.h"

namespace mma::test {

class EndingTest : public RoundsTest {
protected:
    void SetUp() override {
        world().Get<SaveStore>().SaveString("Current_GameMode.txt?tag=Name", mode);
        LoadFight();
        ending = logic->GetComponent<Ending>();
        decision = logic->GetComponent<WinningByPoints>();
        boardGO = world().Find("Canvas/WinBoard");
        if (!boardGO) boardGO = ending->WinboardGO.get();
        ASSERT_NE(boardGO, nullptr);
        board = boardGO->GetComponent<WinBoard>();
        spawn = logic->GetComponent<SpawnScript>();
        ads = MakeAds();
    }
    RecordingBannerAds* MakeAds() {
        GameObject* go = world().CreateGameObject("MyAds");
        world().DontDestroyOnLoad(go);
        return go->AddComponent<RecordingBannerAds>();
    }
    // Runs the introduction until the round clock runs.
    void UntilFighting() {
        FirstFrame();
        ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(clock->enabled); }, 20));
    }
    // The last moment of round 3: the next frame hands over to the decision. The time it did.
    double DecideAt(int p1, int p2) {
        decision->Player1Points = p1;
        decision->Player2Points = p2;
        clock->RoundsInt1 = 3;
        clock->TimeInt = 0;
        clock->timer = 0.1f;
        clock->PlaySoundOnce = true;
        const auto at = RunUntil([&] { return !clock->enabled; }, 5);
        return at.value_or(-1);
    }
    // A finish as the damage rules hand it over.
    void Finish(int attack, bool playerWins, bool onGround = false) {
        ending->KO_Bool = !onGround;
        ending->WinnerBySubmission = onGround;
        ending->EndingOnGroundBool = onGround;
        ending->Player1WinsBool = playerWins;
        ending->StartEndScene(attack);
    }
    bool BoardShown() { return boardGO->activeInHierarchy(); }
    PrefsStore& Prefs() { return world().Get<PrefsStore>(); }
    SaveStore& Saves() { return world().Get<SaveStore>(); }

    std::string mode = "QuickFight";
    Ending* ending = nullptr;
    WinningByPoints* decision = nullptr;
    GameObject* boardGO = nullptr;
    WinBoard* board = nullptr;
    SpawnScript* spawn = nullptr;
    RecordingBannerAds* ads = nullptr;
};

}  // namespace mma::test
