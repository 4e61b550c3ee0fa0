/*
 * Plays lists of pictures frame by frame, on UI images or on a material. UI_Sequence gathers its
 * sprites in Awake and steps through them in Update, and BlizzardFunc rewinds it for another
 * showing. The other two components run a coroutine from Start that waits, sets a picture and
 * advances a counter until the list ends.
 */
#include "foundation/ui_sequence.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/media/audio_source.h"
#include "platform/reflect/reflect.h"
#include "platform/ui/sprite_factory.h"

namespace mma {

MMA_COMPONENT(UI_Sequence, "UI_Sequence")
    .Method("BlizzardFunc", &UI_Sequence::BlizzardFunc)
    .Method("PlayLightingBoltSound", &UI_Sequence::PlayLightingBoltSound);
MMA_COMPONENT(SequenzScript, "SequenzScript");
MMA_COMPONENT(BaseSquence, "BaseSquence");

void UI_Sequence::Awake() {
    // Spaces become underscores before the paths are built: "Gold Flash" is looked up as
    // "Gold_Flash/Seq0".
    std::replace(SequenceFolder.begin(), SequenceFolder.end(), ' ', '_');
    ThisImg = GetComponent<Image>();
    if (!DontLoadResources) {
        auto& resources = world().Get<Resources>();
        for (int i = 0; i < kMaxFrames; ++i) {
            const std::string path = SequenceFolder + "/Seq" + std::to_string(i);
            // The first missing number ends the list, so frames must be numbered without gaps:
            // with Seq0, Seq1 and Seq3 present, only two are loaded.
            if (!resources.Exists(path)) break;
            auto* texture = resources.Load<Texture>(path);
            if (!texture) break;
            Sprite_List.emplace_back(world().Get<SpriteFactory>().Create(texture));
        }
    }
    if (SequenceOnStart) BlizzardFunc();
}

void UI_Sequence::BlizzardFunc() {
    gameObject()->SetActive(true);
    CounterInt = 0;
    Timer = 0;
    if (!SequenceOnStart) PlayLightingBoltSound();
    enabled = true;
}

void UI_Sequence::PlayLightingBoltSound() {
    if (auto* source = GetComponent<AudioSource>()) {
        source->clip = LightningBoltSound;
        source->Play();
    }
}

void UI_Sequence::Update() {
    Timer += time().deltaTime;
    // Also catches an empty list, which keeps the indexing below in range. After the last sprite
    // the next Update lands here without waiting out another interval.
    if (CounterInt >= static_cast<int>(Sprite_List.size())) {
        if (LoopBool) {
            CounterInt = 0;
            Timer = 0;
        } else if (!Do_Not_Disable_It) {
            gameObject()->SetActive(false);
        }
        return;
    }
    const float interval = DontLoadResources ? 0.1f : 0.045f;
    if (Timer > interval) {
        if (ThisImg) {
            ThisImg->sprite = Sprite_List[static_cast<std::size_t>(CounterInt)];
            ThisImg->enabled = true;
        }
        ++CounterInt;
        // Reset to zero instead of reduced by the interval, so an Update shows one sprite at most
        // and a low frame rate slows the animation rather than skipping frames.
        Timer = 0;
    }
}

void SequenzScript::Start() {
    SequenceImg = GetComponent<Image>();
    StartCoroutine(Play());
}

Sequence SequenzScript::Play() {
    while (SequenzCounter < static_cast<int>(Sequenz.size())) {
        co_await Wait(0.05f);
        if (SequenceImg) SequenceImg->sprite = Sequenz[static_cast<std::size_t>(SequenzCounter)];
        ++SequenzCounter;
    }
}

void BaseSquence::Start() { StartCoroutine(Play()); }

Sequence BaseSquence::Play() {
    while (SequenzCounter < static_cast<int>(Sequenz.size())) {
        co_await Wait(0.05f);
        if (SquenceMaterial) SquenceMaterial->SetMainTexture(Sequenz[static_cast<std::size_t>(SequenzCounter)].get());
        ++SequenzCounter;
    }
    // Follows directly on the last texture, with no further wait.
    if (destroy) world().Destroy(gameObject());
    else gameObject()->SetActive(false);
}

}  // namespace mma
