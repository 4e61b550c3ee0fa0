// The currency counters: each sits on a text label, shows one PrefsStore balance with "." as the
// thousands separator, and spends through `Calc...(cost)`, which writes balance - cost and redraws
// (0 only redraws). A counter does not check the balance: every spender does that first.
#pragma once

#include <string>

#include "platform/core/game_object.h"

namespace mma {

// The shown text of a balance: "." after the characters the digit count calls for (4: 1.000,
// 5: 12.345, 6: 123.456, 7: 1.234.567, 8: 12.345.678); 1 to 3 or 9 and more digits have none.
// A negative balance is grouped by its digits, with the sign in front.
std::string CurrencyText(int value);

// The work every counter does; the counters keep their own field names for the texts.
struct CounterTexts {
    std::string* decimal;
    int* length;
    std::string* shown;
};
void DrawCounter(Component& counter, const char* key, const CounterTexts& texts);
void SpendAndDraw(Component& counter, const char* key, int cost, const CounterTexts& texts);

class GlobalGoldScript : public Component {
public:
    std::string GoldString;
    int StringINt = 0;
    std::string showGold;
    void Start() override { CalcGold(0); }
    void CalcGold(int Gold_Cost) { SpendAndDraw(*this, "Gold", Gold_Cost, {&GoldString, &StringINt, &showGold}); }
};

class GlobalExpScript : public Component {
public:
    std::string SilverString;
    int StringINt = 0;
    std::string showSilver;
    void Start() override { CalcSilver(0); }
    void CalcSilver(int Silver_Cost) {
        SpendAndDraw(*this, "Silver", Silver_Cost, {&SilverString, &StringINt, &showSilver});
    }
};

class GlobalAbillityPoints : public Component {
public:
    std::string AbillityPointsString;
    int StringINt = 0;
    std::string showAbillityPoints;
    void Start() override { CalcAbillityPoints(0); }
    void CalcAbillityPoints(int AbillityPoints_Cost) {
        SpendAndDraw(*this, "AbillityPoints", AbillityPoints_Cost,
                     {&AbillityPointsString, &StringINt, &showAbillityPoints});
    }
};

class GlobalMultiplayerAttributes : public Component {
public:
    std::string AbillityPointsString;
    int StringINt = 0;
    std::string showAbillityPoints;
    Ref<GameObject> FakeGO;
    void Start() override { CalcAbillityPoints(0); }
    void CalcAbillityPoints(int AbillityPoints_Cost) {
        SpendAndDraw(*this, "MultiplayerAbillityPoints", AbillityPoints_Cost,
                     {&AbillityPointsString, &StringINt, &showAbillityPoints});
    }
    // Buys multiplayer ability points for 2000 Gold.
    void Fake_Buy_Points(int Amount_That_You_Buy);
};

class GlobalPermanentBoost : public Component {
public:
    std::string PermanentBoostsString;
    int StringINt = 0;
    std::string showPermanentBoosts;
    void Start() override { CalcPermanentBoosts(0); }
    void CalcPermanentBoosts(int PermanentBoosts_Cost) {
        SpendAndDraw(*this, "PermanentBoosts", PermanentBoosts_Cost,
                     {&PermanentBoostsString, &StringINt, &showPermanentBoosts});
    }
};

class GlobalTrainingTickets : public Component {
public:
    std::string TrainingTicketsString;
    int StringINt = 0;
    std::string showTrainingTickets;
    void Start() override { CalcTrainingTickets(0); }
    void CalcTrainingTickets(int TrainingTickets_Cost) {
        SpendAndDraw(*this, "TrainingTickets", TrainingTickets_Cost,
                     {&TrainingTicketsString, &StringINt, &showTrainingTickets});
    }
};

// An old currency's component; it does nothing.
class Coins : public Component {
public:
    int CurrentCoins = 0;
    void CalcCoins(int) {}
};

}  // namespace mma
