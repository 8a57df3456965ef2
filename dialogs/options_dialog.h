// The options dialog: opening it over the title window, and its two shuffles of the stage order.
#pragma once

namespace moza {

struct Game;

inline constexpr char kShuffleBuiltinTitle[] = "モザリム - シャッフル ２～４９面";
inline constexpr char kShuffleBuiltinText[] = "１面から再スタートになるよ。本当にいいのかな？";
inline constexpr char kShuffleCustomTitle[] = "モザリム - シャッフル ５２～９９面";
inline constexpr char kShuffleCustomText[] = "５１面から再スタートになるよ。本当にいいのかな？";
inline constexpr char kTooFewUserStagesText[] = "３面以上作らないとシャッフルできないよ。";

// Lays out and paints the dialog, reads the whole model afresh from the data files and shows the
// dialog modally; returns once the dialog is hidden or unloaded.
void OpenOptions(Game& game);

// After a confirmation: gives stages 2 to 49 a new order and starts all progress over, the user
// stages kept.
void ShuffleBuiltinStages(Game& game);

// After a confirmation, with three or more user stages: gives the user stages from 52 on a new
// order and starts their progress over.
void ShuffleCustomStages(Game& game);

}  // namespace moza
