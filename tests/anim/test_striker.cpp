/*
 * Registers the striker's three methods by name, so that animation events can reach them.
 */
#include "tests/anim/test_striker.h"

#include "platform/reflect/reflect.h"

namespace mma::test {

MMA_COMPONENT(TestStriker, "TestStriker")
    .Method("AttackFunction", &TestStriker::AttackFunction)
    .Method("EndOfAttack", &TestStriker::EndOfAttack)
    .Method("EndOfPassiv", &TestStriker::EndOfPassiv);

}  // namespace mma::test
