// The title window frmOpen: the hub of the game. It also carries, hidden, the sprite sheets and
// the board canvas that every mode draws with.
#pragma once

#include <array>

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

  // Hidden surfaces, never shown: the sprite sheets and the board canvas.
  Surface pctTile;    // tiles, marks and numbers
  Surface pctBot;     // title and mode button faces
  Surface pctOpBut;   // dialog button faces
  Surface pctPNo;     // stage number plates
  Surface pctPp;      // corner panel
  Surface pctBack;    // mode window background
  Surface pctHeBack;  // help page
  Surface pctOpback;  // options background
  Surface pctJob;     // the board canvas, 576 x 360
};

}  // namespace moza
