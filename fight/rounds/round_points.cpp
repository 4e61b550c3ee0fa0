/*
 * Turns a round's result into 10 and 9 points, writes them in that round's column and adds them to
 * the WinningByPoints component on the same object, if there is one.
 */
#include "fight/rounds/round_points.h"

#include <algorithm>
#include <string>

#include "fight/ending/winning_by_points.h"
#include "platform/core/game_object.h"
#include "platform/reflect/reflect.h"
#include "platform/ui/text.h"

namespace mma {

namespace {
void Write(std::vector<Ref<Text>>& texts, int index, int points) {
    if (index < 0 || index >= static_cast<int>(texts.size())) return;
    if (Text* text = texts[index].get()) {
        text->text = std::to_string(points);
        text->gameObject()->SetActive(true);
    }
}
}  // namespace

void RoundPoints::CalcRoundText2(bool Player1WinTheRoundBool) {
    if (GameObject* board = ScoreBoardGO.get()) board->SetActive(true);
    // The first call gives 1 and writes to index 0. After three rounds the counter stays at 3, so
    // a further call rewrites the third column but still adds to the totals.
    RoundCounter = std::min(RoundCounter + 1, 3);
    const int p1 = Player1WinTheRoundBool ? 10 : 9;
    const int p2 = Player1WinTheRoundBool ? 9 : 10;
    Write(RoundsTextPlayer1, RoundCounter - 1, p1);
    Write(RoundsTextPlayer2, RoundCounter - 1, p2);
    if (WinningByPoints* totals = GetComponent<WinningByPoints>()) {
        totals->Player1Points += p1;
        totals->Player2Points += p2;
    }
}

MMA_COMPONENT(RoundPoints, "RoundPoints");

}  // namespace mma
