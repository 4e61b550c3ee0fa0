#include "tools/reset_save_store.h"

#include "foundation/ownership_list.h"
#include "platform/core/world.h"
#include "platform/reflect/reflect.h"
#include "platform/store/prefs_store.h"
#include "platform/store/save_store.h"

namespace mma {

MMA_COMPONENT(ResetSaveStore, "ResetSaveStore");

void ResetSaveStore::Start() {
    auto& saves = world().Get<SaveStore>();
    saves.DeleteAll();
    saves.Delete(OwnershipList::kFighters);  // already gone with the rest; a missing file is no error
    world().Get<PrefsStore>().DeleteAll();
    Debug().Log("The saved game was reset");
}

}  // namespace mma
