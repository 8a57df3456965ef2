// The title window frmOpen: the hub of the game. It also carries, hidden, the sprite sheets and
// the board canvas that every mode draws with.
#pragma once

#include <array>

#include "platform/lazy_surface.h"
#include "platform/surface.h"
#include "platform/window.h"

namespace moza {

inline constexpr char kTitleCaption[] = "モザリム Ver.2.01 - Present by Sorairo.Q";
inline constexpr char kWaitCaption[] = "モザリム - 少し待ってね！";
inline constexpr char kLoadingDot[] = " ・";

struct FrmOpen {
  FrmOpen();
  FrmOpen(const FrmOpen&) = delete;
  FrmOpen& operator=(const FrmOpen&) = delete;

  Control& pctBigS(int index) { return *medals[static_cast<std::size_t>(index)]; }

  Window window{"frmOpen", kTitleCaption, BorderStyle::kFixedSingle};
  Control pctOpen{window, "pctOpen"};
  Control pctCStart{window, "pctCStart"};
  Control pctCOption{window, "pctCOption"};
  Control pctCMake{window, "pctCMake", false};
  Control pctCHelp{window, "pctCHelp"};
  Control pctCEnd{window, "pctCEnd"};
  Control pctBigS0{window, "pctBigS(0)", false};
  Control pctBigS1{window, "pctBigS(1)", false};
  Control pctBigS2{window, "pctBigS(2)", false};
  Control pctBigS3{window, "pctBigS(3)", false};
  std::array<Control*, 4> medals{&pctBigS0, &pctBigS1, &pctBigS2, &pctBigS3};

  // Hidden surfaces, never shown: the sprite sheets and the board canvas, each made the first
  // time something draws with it.
  LazySurface pctTile;    // tiles, marks and numbers
  LazySurface pctBot;     // title and mode button faces
  LazySurface pctOpBut;   // dialog button faces
  LazySurface pctPNo;     // stage number plates
  LazySurface pctPp;      // corner panel
  LazySurface pctBack;    // mode window background
  LazySurface pctHeBack;  // help page
  LazySurface pctOpback;  // options background
  LazySurface pctJob;     // the board canvas, 576 x 360
};

}  // namespace moza
