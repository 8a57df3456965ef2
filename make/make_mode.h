// Make mode: the editor in which the user draws the pictures of the user stages 51 to 100.
#pragma once

namespace moza {

struct Game;

inline constexpr char kMakeLockedTitle[] = "モザリム - がんばって！";
inline constexpr char kMakeLockedText[] = "★☆★ 全面クリアしてからのお楽しみ！ ★☆★";
inline constexpr char kClearPictureTitle[] = "モザリム - くりあ";
inline constexpr char kClearPictureText[] = "本当にいいの？";
inline constexpr char kNoPictureMadeText[] = "５１面だけは作ってね！";
inline constexpr char kGapTextAfterNumber[] =
    " 面が作られていないよ？\r\r面に空きはつくらないでね！";

// The Make button: opens the editor at the first free user stage once stage 50 is cleared.
void EnterMakeMode(Game& game);

// A press or a drag over the board surface at (x, y) of pctAction: the left button fills the
// cell under the pointer, any other button empties it.
void PaintEditCell(Game& game, int button, float x, float y);
// Empties the whole shown picture after the user confirms.
void ClearEditPicture(Game& game);

// Marks the shown user stage as made in the stage table when its picture has a filled cell.
void NoteEditStageMade(Game& game);
// Steps the shown user stage by `step`, landing on a made stage or on the first free one.
void MoveEditStage(Game& game, int step);

// Checks that the made pictures run without a gap from stage 51 and writes them; a refusal
// shows why and sets saveRefused.
void SaveCustomPictures(Game& game);
// The End button: saves, and on success writes the stage table and goes back to the title.
void LeaveMakeMode(Game& game);

}  // namespace moza
