#pragma once

#include <vector>

#include "platform/core/game_object.h"

namespace mma {

// Hides the one list, then shows the other: an object in both ends shown.
class ShowGameObject : public Component {
public:
    std::vector<Ref<GameObject>> ShowGameObjectGO;
    std::vector<Ref<GameObject>> HideGameObjectsGO;
    void Show();
};

class HideGameObject : public Component {
public:
    Ref<GameObject> GameObjectToHide;
    void HideThisGO();
};

class DisableGameObject : public Component {
public:
    void DisableGOFunc();
};

// Kept because scenes carry them; they hold and do nothing.
class PoolScript : public Component {
public:
    std::vector<Ref<GameObject>> PooledGO;
};
class AnalyticsIntegration : public Component {};

}  // namespace mma
