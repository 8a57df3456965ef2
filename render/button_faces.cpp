/*
 * Draws skinned buttons by copying face rectangles from a face sheet onto each button's image.
 * ButtonTable lists each wired button with its window name, key, sheet, pressed column and face,
 * and is built afresh on every call; PaintButtonState searches it for the first row that matches a
 * window name and key. WireButtonFace ties a button's MouseDown and MouseUp to PaintButtonState,
 * so a button shows pressed while held and up on release. PaintButtonFaces paints the up faces of
 * the title or a mode window from x 0 without the table.
 */
#include "render/button_faces.h"

#include "game/game.h"

namespace moza {

// The rows hold pointers into game's windows, so the table is only good while game lives; the
// option and help dialogs take their faces from pctOpBut, the others from pctBot.
std::vector<ButtonRow> ButtonTable(Game& game) {
  const LazySurface* bot = &game.frmOpen.pctBot;
  const LazySurface* opBut = &game.frmOpen.pctOpBut;
  FrmOpen& open = game.frmOpen;
  FrmAction& play = game.frmAction;
  FrmMake& make = game.frmMake;
  return {
      {"frmOpen", "Start", &open.pctCStart, bot, kFacesPressedX, kStartFace},
      {"frmOpen", "Option", &open.pctCOption, bot, kFacesPressedX, kOptionFace},
      {"frmOpen", "Make", &open.pctCMake, bot, kFacesPressedX, kMakeFace},
      {"frmOpen", "Help", &open.pctCHelp, bot, kFacesPressedX, kHelpFace},
      {"frmOpen", "End", &open.pctCEnd, bot, kFacesPressedX, kEndFace},
      {"frmAction", "Ref", &play.pctRef, bot, kFacesPressedX, kRestartFace},
      {"frmAction", "00", &play.pct00, bot, kFacesPressedX, kBackTenFace},
      {"frmAction", "0", &play.pct0, bot, kFacesPressedX, kBackOneFace},
      {"frmAction", "1", &play.pct1, bot, kFacesPressedX, kForwardOneFace},
      {"frmAction", "11", &play.pct11, bot, kFacesPressedX, kForwardTenFace},
      {"frmAction", "End", &play.pctEnd, bot, kFacesPressedX, kEndFace},
      {"frmMake", "Ref", &make.pctRef, bot, kFacesPressedX, kRestartFace},
      {"frmMake", "00", &make.pct00, bot, kFacesPressedX, kBackTenFace},
      {"frmMake", "0", &make.pct0, bot, kFacesPressedX, kBackOneFace},
      {"frmMake", "1", &make.pct1, bot, kFacesPressedX, kForwardOneFace},
      {"frmMake", "11", &make.pct11, bot, kFacesPressedX, kForwardTenFace},
      {"frmMake", "End", &make.pctEnd, bot, kFacesPressedX, kEndFace},
      {"frmOption", "OpS1", &game.frmOption.pctOpS1, opBut, kDialogFacesPressedX,
       kShuffleBuiltinFace},
      {"frmOption", "OpS2", &game.frmOption.pctOpS2, opBut, kDialogFacesPressedX,
       kShuffleCustomFace},
      {"frmOption", "OpOk", &game.frmOption.pctOpOk, opBut, kDialogFacesPressedX, kOkFace},
      {"frmHelp", "HeOk", &game.frmHelp.pctHeOk, opBut, kDialogFacesPressedX, kOkFace},
  };
}

namespace {

// Copies face.width by face.height pixels from column x, row face.y of the sheet to the button's
// top-left corner.
void CopyFace(Control& button, const Surface& sheet, int x, const Face& face) {
  BitBlt(button.image, 0, 0, face.width, face.height, sheet, x, face.y, RasterOp::kCopy);
}

void PaintModeFaces(const Surface& bot, Control& ref, Control& back10, Control& back1,
                    Control& page, Control& fwd1, Control& fwd10, Control& end) {
  CopyFace(ref, bot, 0, kRestartFace);
  CopyFace(back10, bot, 0, kBackTenFace);
  CopyFace(back1, bot, 0, kBackOneFace);
  // The page plate gets a blank face and has no table row, so it is never shown pressed.
  CopyFace(page, bot, 0, kBlankPlateFace);
  CopyFace(fwd1, bot, 0, kForwardOneFace);
  CopyFace(fwd10, bot, 0, kForwardTenFace);
  CopyFace(end, bot, 0, kEndFace);
}

}  // namespace

void PaintButtonFaces(Game& game, const std::string& windowName) {
  const Surface& bot = game.frmOpen.pctBot.get();
  if (windowName == "frmOpen") {
    FrmOpen& open = game.frmOpen;
    CopyFace(open.pctCStart, bot, 0, kStartFace);
    CopyFace(open.pctCOption, bot, 0, kOptionFace);
    CopyFace(open.pctCMake, bot, 0, kMakeFace);
    CopyFace(open.pctCHelp, bot, 0, kHelpFace);
    CopyFace(open.pctCEnd, bot, 0, kEndFace);
  }
  if (windowName == "frmAction") {
    FrmAction& w = game.frmAction;
    PaintModeFaces(bot, w.pctRef, w.pct00, w.pct0, w.pctPage, w.pct1, w.pct11, w.pctEnd);
  }
  if (windowName == "frmMake") {
    FrmMake& w = game.frmMake;
    PaintModeFaces(bot, w.pctRef, w.pct00, w.pct0, w.pctPage, w.pct1, w.pct11, w.pctEnd);
  }
}

void PaintButtonState(Game& game, const std::string& windowName, const std::string& key,
                      int state) {
  for (const ButtonRow& row : ButtonTable(game)) {
    if (windowName != row.windowName || key != row.key) continue;
    // Example: pressing frmAction's 1 copies from kFacesPressedX, while any state but 1 copies
    // from x 0, the up face.
    const int x = state == 1 ? row.pressedX : 0;
    CopyFace(*row.button, row.sheet->get(), x, row.face);
    row.button->owner().refresh(*row.button);
    return;
  }
}

void WireButtonFace(Game& game, Control& button, const char* windowName, const char* key) {
  // windowName and key are kept as pointers, so their text must stay valid for as long as the
  // handlers.
  button.events.mouseDown = [&game, windowName, key](const MouseArgs&) {
    PaintButtonState(game, windowName, key, 1);
  };
  button.events.mouseUp = [&game, windowName, key](const MouseArgs&) {
    PaintButtonState(game, windowName, key, 0);
  };
}

}  // namespace moza
