/*
 * Fills a fixed list of tips when the component wakes and puts one of them on the Text of its own
 * object. The position reached is kept in PrefsStore under "Tips", so it outlives the component
 * and each further call moves one tip on. The list has to be filled before Random_Tips runs,
 * because that method indexes into it.
 */
#include "foundation/random_game_tips.h"

#include "platform/core/world.h"
#include "platform/reflect/reflect.h"
#include "platform/store/prefs_store.h"
#include "platform/ui/text.h"

namespace mma {

MMA_COMPONENT(RandomGameTips, "RandomGameTips").Method("Random_Tips", &RandomGameTips::Random_Tips);

void RandomGameTips::Awake() {
    TipList = {
        "Don't Forget to Block!",
        "If the fight is too hard remember to use boost before entering the ring.",
        "Keep an eye on your stamina, don't get too tired or you will not be able to Punch.",
        "Mix the punches for better efficiency, don't be too predictable.",
        "Stack your super moves, use them all to cause critical hit on your opponents.",
        "Auto train your Fighter so he becomes more powerfull.",
        "Once you reach maximum power of your Fighter you can use Permanent Boost to make him even stronger.",
        "You can allways purchase Ability Points from the store.",
        "Stuck on a match? OverBoost your Fighter and beat up your opponent.",
        "If the career is too hard, play challenges and earn gold.",
        "You can use your silver for training tickets, to improve your Fighter.",
        "Check out the big amount of visuals in the Store.",
        "Stamina: Increase the regeneration and stamina pool.",
        "Power: It increase your damage.",
        "Health: It increase your Life and Life regeneration.",
        "Defence: It reduce the amount of damage that you recieve.",
        "Speed: It increase the speed of your Fighter and the damage.",
    };
    Random_Tips();
}

// Not random: the tip after the one shown last time.
void RandomGameTips::Random_Tips() {
    auto& prefs = world().Get<PrefsStore>();
    // With the 17 tips above, a stored 4 gives 5, while a stored 16, the last index, fails the
    // upper bound and gives 0. A stored -1 is accepted and also leads to 0.
    const int last = prefs.GetInt("Tips");
    // A stored index out of the list (edited, or a list that shrank) starts the round again.
    const int index = last >= -1 && last < static_cast<int>(TipList.size()) - 1 ? last + 1 : 0;
    if (auto* label = GetComponent<Text>()) label->text = TipList[static_cast<std::size_t>(index)];
    // Written even when the object has no Text, so the turn moves on either way.
    prefs.SetInt("Tips", index);
}

}  // namespace mma
