#include "foundation/fighter_model.h"

namespace mma {

namespace {
void BuildFighterBody(World& world, GameObject& root, const Json& json) {
    TemplateValues values(world, root, json);
    BuildFighterModel(world, root, values);
    values.ReportUnknownKeys();
}
}  // namespace

// Nothing is read by the fighter data itself: a template's body is only needed once the fighter is
// shown or dressed, and the renderers, bones and head children are made by that code.
void BuildFighterModel(World&, GameObject&, TemplateValues&) {}

MMA_PREFAB("FighterBody", BuildFighterBody);

}  // namespace mma
