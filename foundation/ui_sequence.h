// Flipbooks. UI_Sequence is the flash that marks a reward or an upgrade: a UI image stepping
// through sprites loaded from a resource folder ("Folder/Seq0", "Folder/Seq1", ...) or set in the
// scene. SequenzScript and BaseSquence play scene-set lists once when they start.
#pragma once

#include <string>
#include <vector>

#include "platform/core/resources.h"
#include "platform/media/audio_clip.h"
#include "platform/media/material.h"
#include "platform/sequence/sequence.h"
#include "platform/ui/image.h"

namespace mma {

class UI_Sequence : public Component {
public:
    bool SequenceOnStart = false;
    std::vector<Ref<Sprite>> Sprite_List;
    Ref<AudioClip> LightningBoltSound;
    int CounterInt = 0;
    float Timer = 0;
    bool Do_Not_Disable_It = false;
    std::string SequenceFolder;
    bool LoopBool = false;
    bool DontLoadResources = false;
    Ref<Image> ThisImg;

    void Awake() override;
    void Update() override;
    void BlizzardFunc();
    void PlayLightingBoltSound();

    static constexpr int kMaxFrames = 1000;
};

class SequenzScript : public Component {
public:
    std::vector<Ref<Sprite>> Sequenz;
    int SequenzCounter = 0;
    Ref<Image> SequenceImg;

    void Start() override;

private:
    Sequence Play();
};

class BaseSquence : public Component {
public:
    Ref<Material> SquenceMaterial;
    std::vector<Ref<Texture>> Sequenz;
    bool destroy = false;
    int SequenzCounter = 0;

    void Start() override;

private:
    Sequence Play();
};

}  // namespace mma
