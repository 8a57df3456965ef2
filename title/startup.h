// The program's start: the single-copy check, the program folder, the required data files and
// the title window.
#pragma once

#include <string>

#include "store/data_file.h"  // MissingFileText

namespace moza {

struct Game;

inline constexpr char kNoticeTitle[] = "モザリム - ちゅうい";
inline constexpr char kSecondCopyText[] = "『 モザリム 』 は二重起動できないよ。";

// Runs once; either ends the program or returns with the title window shown.
void Main(Game& game);

// Returns when appPath + fileName exists; otherwise shows the missing-file message and ends.
void RequireDataFile(Game& game, const std::string& fileName);

}  // namespace moza
