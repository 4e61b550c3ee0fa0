// The currency counters and the small shared components.
#include <algorithm>
#include <limits>

#include "foundation/currency_counter.h"
#include "foundation/play_single_audio.h"
#include "foundation/random_game_tips.h"
#include "foundation/reposition_3d_object.h"
#include "foundation/show_game_object.h"
#include "foundation/ui_sequence.h"
#include "platform/core/resources.h"
#include "platform/media/audio_source.h"
#include "platform/media/material.h"
#include "platform/store/prefs_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

// Drives the gold and point counters, the tips, the screen-dependent placement, the sprite and
// texture sequences, the switches and the one-shot sound in a live test world. CurrencyText is
// checked directly; the other tests attach a component to fresh objects, call it or advance
// frames, then read the label, sound source or transform it changed. Counters and tips keep their
// state in PrefsStore, so a test writes a key there first and afterwards reads the key, the text
// or both. Where a component must find its fields filled in when it wakes, its object is kept
// inactive until they are.
TEST(CurrencyTextTest, GroupsByTheDigitCount) {
    // Dots are placed for four to eight digits; with nine, 100000000 comes back plain. The minus
    // sign is not counted as a digit: -100 has four characters but gets no dot, while -1000
    // becomes -1.000.
    const std::pair<int, const char*> cases[] = {
        {0, "0"},           {999, "999"},           {1000, "1.000"},         {12345, "12.345"},
        {100000, "100.000"}, {1234567, "1.234.567"}, {12345678, "12.345.678"}, {99999999, "99.999.999"},
        {100000000, "100000000"}, {-1000, "-1.000"}, {-100, "-100"}};
    for (auto [value, text] : cases) EXPECT_EQ(CurrencyText(value), text) << value;
}

class SharedUiTest : public test::WorldTest {
protected:
    PrefsStore& prefs() { return world().Get<PrefsStore>(); }
};

TEST_F(SharedUiTest, ACounterDrawsAtStartAndSpendsThroughItsLabel) {
    prefs().SetInt("Gold", 1234567);
    GameObject* label = world().CreateGameObject("Gold");
    auto* text = label->AddComponent<Text>();
    auto* gold = label->AddComponent<GlobalGoldScript>();
    Frames(1);
    EXPECT_EQ(text->text, "1.234.567");
    EXPECT_EQ(gold->GoldString, "1234567");
    // StringINt is the number of digits in GoldString, which holds no dots: 1234567 has 7.
    EXPECT_EQ(gold->StringINt, 7);
    gold->CalcGold(234567);
    EXPECT_EQ(prefs().GetInt("Gold"), 1000000);
    EXPECT_EQ(text->text, "1.000.000");
    prefs().SetInt("Gold", prefs().GetInt("Gold") + 500);
    // Spending nothing still rereads the stored balance and redraws the label, so 1000000 plus the
    // 500 written straight to the key shows as 1.000.500.
    gold->CalcGold(0);
    EXPECT_EQ(text->text, "1.000.500");
}

TEST_F(SharedUiTest, MultiplayerPointsCostTwoThousandGoldAndRefuseBelow) {
    GameObject* go = world().CreateGameObject("MP");
    go->AddComponent<Text>();
    go->AddComponent<AudioSource>();
    go->AddComponent<PlaySingleAudio>()->SoundFile = world().Get<Resources>().Load<AudioClip>("Audio/Refusal");
    auto* mp = go->AddComponent<GlobalMultiplayerAttributes>();
    GameObject* fake = world().CreateGameObject("Fake");
    auto* fakeText = fake->AddComponent<Text>();
    fake->AddComponent<GlobalMultiplayerAttributes>();
    mp->FakeGO = fake;
    prefs().SetInt("Gold", 1999);
    // One gold short of the cost of 2000: no points are added, and the PlaySingleAudio on the same
    // object gives the refusal.
    mp->Fake_Buy_Points(50);
    EXPECT_EQ(prefs().GetInt("MultiplayerAbillityPoints"), 0);
    EXPECT_TRUE(go->GetComponent<AudioSource>()->isPlaying()) << "the refusal sound";
    prefs().SetInt("Gold", 2000);
    mp->Fake_Buy_Points(50);
    EXPECT_EQ(prefs().GetInt("MultiplayerAbillityPoints"), 50);
    EXPECT_EQ(prefs().GetInt("Gold"), 0);
    // The purchase also refreshes the label of the object in FakeGO, with no frame run in between.
    EXPECT_EQ(fakeText->text, "50");
}

TEST_F(SharedUiTest, TipsGoRoundInOrderStartingWithTheSecond) {
    GameObject* go = world().CreateGameObject("Tip");
    auto* text = go->AddComponent<Text>();
    auto* tips = go->AddComponent<RandomGameTips>();
    // The key is not set yet and is stepped before the text is picked, so index 1 comes first. No
    // frame has run: the text is set while the component is being added.
    EXPECT_EQ(text->text, tips->TipList[1]);
    // Stepping on from 16 returns to the start of the round, the same tip that the edited keys
    // below fall back to.
    prefs().SetInt("Tips", 16);
    tips->Random_Tips();
    EXPECT_EQ(text->text, "Don't Forget to Block!");
    // The largest int has no successor, so the range must be settled without first adding one to
    // the stored value.
    for (int edited : {-7, 17, std::numeric_limits<int>::max()}) {  // an edited key starts the round again
        prefs().SetInt("Tips", edited);
        tips->Random_Tips();
        EXPECT_EQ(prefs().GetInt("Tips"), 0) << edited;
        EXPECT_EQ(text->text, "Don't Forget to Block!") << edited;
    }
}

TEST_F(SharedUiTest, TabletScreensMoveAndShrinkTheObject) {
    for (auto [w, h, moved] : {std::tuple{1024, 768, true}, std::tuple{1920, 1080, false}}) {
        world().screen() = {w, h, 326};
        world().Debug().Clear();
        GameObject* go = world().CreateGameObject("Model");
        // The object stays inactive until it has its position, because the component adjusts it on
        // activation and would otherwise work from the default place.
        go->SetActive(false);
        go->transform()->localPosition = {8, 4, 0};
        go->AddComponent<RePosition3D_Object>();
        go->SetActive(true);
        Vector3 p = go->transform()->position();
        // At 4:3 position and scale both come out at three quarters: 8 becomes 6, 4 becomes 3 and
        // 1 becomes 0.75, which is the ratio of 4:3 to 16:9.
        EXPECT_NEAR(p.x, moved ? 6.0f : 8.0f, 1e-5);
        EXPECT_NEAR(p.y, moved ? 3.0f : 4.0f, 1e-5);
        EXPECT_NEAR(go->transform()->localScale.x, moved ? 0.75f : 1.0f, 1e-5);
        // "non tablet" holds "tablet": compare whole lines.
        const auto& lines = world().Debug().Lines();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [&](const LogLine& l) { return l.text == (moved ? "tablet" : "non tablet"); }));
        // Rules out that the tablet case logs both lines.
        EXPECT_EQ(world().Debug().Count("non tablet"), moved ? 0u : 1u);
    }
}

TEST_F(SharedUiTest, AFlipbookStepsThroughItsSpritesThenHides) {
    GameObject* go = world().CreateGameObject("Flash");
    go->SetActive(false);
    auto* image = go->AddComponent<Image>();
    auto* seq = go->AddComponent<UI_Sequence>();
    seq->DontLoadResources = true;
    // The sprites can be empty, as the test follows only how many there are.
    for (int i = 0; i < 3; ++i) seq->Sprite_List.emplace_back(nullptr);
    go->SetActive(true);
    seq->BlizzardFunc();
    // 0.1 s a frame at 1/60 s frames: each step needs 7 frames of Timer > 0.1.
    Frames(7);
    EXPECT_EQ(seq->CounterInt, 1);
    EXPECT_TRUE(image->enabled);
    // The timer begins again at zero with each step, so three steps take 21 frames. CounterInt is
    // then 3, one past the last index, and the object stays active until the following frame.
    Frames(14);
    EXPECT_EQ(seq->CounterInt, 3);
    EXPECT_TRUE(go->activeSelf());
    Frames(1);
    EXPECT_FALSE(go->activeSelf()) << "done: the flash hides";
}

TEST_F(SharedUiTest, TheSwitchesAndTheOneShotSound) {
    GameObject* a = world().CreateGameObject("A");
    GameObject* b = world().CreateGameObject("B");
    a->SetActive(false);
    auto* show = world().CreateGameObject("Switch")->AddComponent<ShowGameObject>();
    show->ShowGameObjectGO = {Ref<GameObject>(a), Ref<GameObject>(b)};
    // b stands in both lists, so it ends shown only if the hiding is done before the showing.
    show->HideGameObjectsGO = {Ref<GameObject>(b)};
    show->Show();
    EXPECT_TRUE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf()) << "an object in both lists ends shown";

    GameObject* beep = world().CreateGameObject("Beep");
    auto* source = beep->AddComponent<AudioSource>();
    // Set beforehand so that the test can see the sound call turn looping off.
    source->loop = true;
    auto* sound = beep->AddComponent<PlaySingleAudio>();
    sound->SoundFile = world().Get<Resources>().Load<AudioClip>("Audio/Refusal");
    sound->SucessSound();
    EXPECT_FALSE(source->loop);
    EXPECT_EQ(source->clip.get(), sound->SoundFile.get());
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(SharedUiTest, ATextureSequenceStepsEveryTwentiethOfASecondThenGoes) {
    for (bool destroy : {true, false}) {
        SCOPED_TRACE(destroy ? "destroy" : "hide");
        auto* material = LoadMaterial(world(), "Models/Body Material");
        ASSERT_NE(material, nullptr);
        GameObject* go = world().CreateGameObject("Sequence");
        auto* seq = go->AddComponent<BaseSquence>();
        seq->SquenceMaterial = material;
        seq->destroy = destroy;
        Texture* first = world().Get<Resources>().Load<Texture>("Skins/Skin1");
        Texture* second = world().Get<Resources>().Load<Texture>("Skins/Skin2");
        seq->Sequenz = {Ref<Texture>(first), Ref<Texture>(second)};
        // A Ref compares equal to null once its object is destroyed, while the raw pointer would
        // dangle, so the checks after the run go through the Ref.
        Ref<GameObject> ref = go;
        // The steps fall at 0.05, 0.10 and 0.15 s: first texture, second texture, end. Looking at
        // about 0.06 and 0.16 s keeps clear of those moments, so frame rounding does not decide
        // the result.
        world().RunFor(0.06f);
        EXPECT_EQ(material->mainTexture(), first);
        EXPECT_TRUE(ref && ref->activeSelf());
        world().RunFor(0.1f);
        // The material keeps the last texture in both cases, even when the object that set it is
        // gone.
        EXPECT_EQ(material->mainTexture(), second);
        if (destroy) {
            EXPECT_EQ(ref, nullptr);
        } else {
            ASSERT_NE(ref, nullptr);
            EXPECT_FALSE(ref->activeSelf());
        }
    }
}

}  // namespace
}  // namespace mma
