// The one game context: the puzzle model, the five windows with their controls, the random
// sequence of the shuffles, the host that shows it all and the file layer that every data file
// is read and saved through. Procedures are free functions over it.
#pragma once

#include "dialogs/help_window.h"
#include "dialogs/option_window.h"
#include "make/make_window.h"
#include "platform/host.h"
#include "platform/random.h"
#include "play/play_window.h"
#include "store/data_file.h"
#include "store/file_system.h"
#include "store/model.h"
#include "store/store_reports.h"
#include "title/title_window.h"

namespace moza {

struct Game {
  // A test hands in a file layer of its own; the game runs on the system's.
  explicit Game(Host& host, FileSystem& files = SystemFiles());
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  Host& host;
  FileSystem& files;
  Model model;
  PendingSave save;           // the data files of the save under way
  StoreReports storeReports;  // set by the title
  RandomSequence random;
  FrmOpen frmOpen;
  FrmAction frmAction;
  FrmMake frmMake;
  FrmOption frmOption;
  FrmHelp frmHelp;
};

}  // namespace moza
