// The one game context: the puzzle model, the five windows with their controls, the random
// sequence of the shuffles and the host that shows it all. Procedures are free functions over it.
#pragma once

#include "dialogs/help_window.h"
#include "dialogs/option_window.h"
#include "make/make_window.h"
#include "platform/host.h"
#include "platform/random.h"
#include "play/play_window.h"
#include "store/data_file.h"
#include "store/model.h"
#include "title/title_window.h"

namespace moza {

struct Game {
  explicit Game(Host& host);
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  Host& host;
  Model model;
  PendingSave save;  // the data files of the save under way
  RandomSequence random;
  FrmOpen frmOpen;
  FrmAction frmAction;
  FrmMake frmMake;
  FrmOption frmOption;
  FrmHelp frmHelp;
};

}  // namespace moza
