/*
 * Brings the program up in a fixed order: refuse a second copy, set appPath, finish an interrupted
 * save, require each listed data file, then load the stage table, show the earned medals and lay
 * out the title window. RequireDataFile turns one missing file into a critical message and an
 * error exit.
 */
#include "title/startup.h"

#include "game/game.h"
#include "render/button_faces.h"
#include "render/window_layout.h"
#include "store/data_file.h"
#include "store/stage_table.h"
#include "title/medals.h"

namespace moza {

void RequireDataFile(Game& game, const std::string& fileName) {
  if (DataFileExists(game, fileName)) return;
  game.host.messageBox(MessageStyle::kCritical, kErrorTitle, MissingFileText(fileName));
  EndProgramOnError(game.host);
}

void Main(Game& game) {
  if (game.host.anotherCopyRunning()) {
    game.host.messageBox(MessageStyle::kExclamation, kNoticeTitle, kSecondCopyText);
    EndProgramOnError(game.host);
  }

  std::string folder = game.host.programFolder();
  // A trailing slash is added when missing so that appPath + fileName forms a path, e.g.
  // "/opt/moza" becomes "/opt/moza/"; an empty folder becomes "/".
  if (folder.empty() || folder.back() != '/') folder += '/';
  game.model.appPath = folder;
  // A save that an earlier run left half done is finished before any data file is looked at.
  FinishInterruptedSave(game);

  for (const char* fileName : kRequiredDataFiles)
    RequireDataFile(game, fileName);

  FrmOpen& open = game.frmOpen;
  open.pctCMake.setVisible(true);
  // Loaded before ShowEarnedMedals, which reads the cleared flags of the stage table.
  LoadStageTable(game);
  ShowEarnedMedals(game);
  open.window.setCaption(kTitleCaption);

  SizeAndCenterWindow(game, open.window, kTitleClientWidth, kTitleClientHeight);
  PlaceControl(open.pctOpen, kTitlePictureLayout);
  PlaceControl(open.pctCStart, kStartButtonLayout);
  PlaceControl(open.pctCOption, kOptionButtonLayout);
  PlaceControl(open.pctCMake, kMakeButtonLayout);
  PlaceControl(open.pctCHelp, kHelpButtonLayout);
  PlaceControl(open.pctCEnd, kEndButtonLayout);
  for (int i = 0; i < 4; ++i)
    PlaceControl(open.pctBigS(i), kMedalLayouts[i]);
  PaintButtonFaces(game, "frmOpen");
  open.window.setVisible(true);
}

}  // namespace moza
