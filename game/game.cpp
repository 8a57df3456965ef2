/*
 * Builds the game context: each of the five windows is attached to the host, then given its design
 * client size, and then has its event handlers wired.
 */
#include "game/game.h"

#include "game/event_wiring.h"
#include "render/geometry.h"
#include "render/window_layout.h"

namespace moza {

Game::Game(Host& hostRef, FileSystem& filesRef) : host(hostRef), files(filesRef) {
  for (Window* window :
       {&frmOpen.window, &frmAction.window, &frmMake.window, &frmOption.window, &frmHelp.window}) {
    // From here on the host observes this window, before any size or handler is set on it.
    host.attach(*window);
  }
  SetDesignSize(*this, frmOpen.window, kTitleClientWidth, kTitleClientHeight);
  SetDesignSize(*this, frmAction.window, kModeClientWidth, kModeClientHeight);
  SetDesignSize(*this, frmMake.window, kModeClientWidth, kModeClientHeight);
  SetDesignSize(*this, frmOption.window, kOptionClientWidth, kOptionClientHeight);
  SetDesignSize(*this, frmHelp.window, kHelpClientWidth, kHelpClientHeight);
  WireTitleWindow(*this);
  WirePlayWindow(*this);
  WireMakeWindow(*this);
  WireOptionWindow(*this);
  WireHelpWindow(*this);
}

}  // namespace moza
