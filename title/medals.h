// The four medals of the title window, earned by clearing stages 24, 50, 74 and 100.
#pragma once

namespace moza {

struct Game;

// Shows each medal whose stage is cleared, as long as the medal before it shows; hides none.
void ShowEarnedMedals(Game& game);
// Hides every medal, then shows the earned ones: after the stage table has changed.
void DeriveMedalsAgain(Game& game);

}  // namespace moza
