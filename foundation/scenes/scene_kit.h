// Building blocks of the scenes made in code: canvases, labels, buttons bound to methods by name,
// the loading screen and the scene loader.
#pragma once

#include <string>

#include "foundation/ai_options.h"
#include "foundation/load_level.h"
#include "platform/core/world.h"
#include "platform/reflect/reflect.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace mma::scenes {

GameObject* MakeCanvas(World& world, const std::string& name = "Canvas");
// A UI element under `parent` at a rectangle given in screen fractions (x, y, width, height).
GameObject* MakeElement(World& world, Transform* parent, const std::string& name, Rect fraction);
Text* MakeLabel(World& world, Transform* parent, const std::string& name, const std::string& text, Rect fraction,
                int fontSize = 32);
// A button whose click calls `method` with `argument` on `target`'s components.
Button* MakeButton(World& world, Transform* parent, const std::string& name, const std::string& label, Rect fraction,
                   GameObject* target, const std::string& method, MethodArg argument = {});
// The loading screen: hidden, with its arrows and a game tip.
GameObject* MakeLoadingScreen(World& world, Transform* canvas);
// An object with the scene loader, its loading screen and an audio source for its sounds.
LoadLevel* MakeLoader(World& world, Transform* canvas, const std::string& name = "LoadLevel");
// The menu music and the sound setting, as every menu scene has them.
void AddSoundObjects(World& world, bool keepMusic);
// A back button (and the back key) that returns to the remembered menu.
void AddBackButton(World& world, Transform* canvas);
// The settings panel (hidden) with its own opening button at `button`. Given the fight's round clock,
// the panel also offers the button that hurries the round to its end.
AI_Options* AddSettingsPanel(World& world, Transform* canvas, Rect button = {0.86f, 0.02f, 0.12f, 0.08f},
                             RoundClock* roundClock = nullptr);
// An object whose PlaySingleAudio plays `clip` ("Audio/Refusal", "Audio/Success").
GameObject* MakeSoundObject(World& world, const std::string& name, const std::string& clip);

}  // namespace mma::scenes
