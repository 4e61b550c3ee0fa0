#include "fight/animation/fighter_controller.h"

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>

#include "fight/animation/fighter_animation.h"
#include "platform/core/world.h"

namespace mma::fight {

bool UseFighterController(Animator& animator) {
    // The parsed data is immutable once loaded, so worlds may share it.
    static std::mutex mutex;
    static std::map<std::filesystem::path, std::shared_ptr<const AnimatorControllerData>> parsed;
    const std::filesystem::path& folder = animator.world().settings().contentFolder;
    std::shared_ptr<const AnimatorControllerData> data;
    {
        std::lock_guard lock(mutex);
        if (auto it = parsed.find(folder); it != parsed.end()) data = it->second;
    }
    if (data) {
        animator.SetController(std::move(data));
        return true;
    }
    if (!animator.SetController(kFighterController)) return false;
    if (AnimatorController* asset = animator.runtimeAnimatorController()) {
        std::lock_guard lock(mutex);
        parsed.emplace(folder, asset->data());
    }
    return true;
}

}  // namespace mma::fight
