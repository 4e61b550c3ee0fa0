/*
 * Registers the component and its one bindable method, whose body is empty.
 */
#include "foundation/save_fighter.h"

#include "platform/reflect/reflect.h"

namespace mma {

MMA_COMPONENT(Save_Fighter, "Save_Fighter").Method("Check_Type_And_Load", &Save_Fighter::Check_Type_And_Load);

}  // namespace mma
