// The saves of several data files that the save tests play: the files before each, the clicks up
// to the one that saves, a second save of the same kind, and the order of calls that keeps it
// whole through a power cut.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "save_checks.h"

namespace moza {

// A stage table, say, as an older editor saved it: LF line ends only.
std::string WithLfLineEnds(std::string text);
// Grids whose cells spell out their number, so that shuffled pictures and boards can be told
// apart.
std::string NumberedRecords(int n, int first);
void ClickWithAnswer(GameRun& run, Control& button, MessageAnswer answer);
// Clicks a cell of the board in the play or the editor window.
void ClickCell(GameRun& run, Window& window, std::int16_t button, int r, int c);

// One save of several files: the data files before it, what the player does up to the click
// that saves, and the order of the calls that keeps it whole through a power cut.
struct SaveCase {
  const char* name;
  std::function<void(const TestFolder&)> writeOldSet;
  // Plays up to the save; calls `arm` just before the click that saves.
  std::function<void(GameRun&, const std::function<void()>& arm)> play;
  // Another save of the same kind, made from the old set or the new one alike.
  std::function<void(GameRun&)> saveAgain;
  // The calls of the save that decide what a power cut leaves (see DurableOrder).
  std::vector<std::string> durableOrder;
};

const std::vector<SaveCase>& Saves();

// The texts of the error messages a game showed, in order.
std::vector<std::string> ErrorMessages(const ScriptedHost& host);

// The old set, the new set and the calls of the save made without a fault.
struct SaveRun {
  DataSet oldSet;
  DataSet newSet;
  std::vector<std::string> calls;
};
SaveRun RunWithoutFault(const SaveCase& save);

void PrintTo(const SaveCase& save, std::ostream* out);
// The case's name as a test name.
std::string CaseName(const testing::TestParamInfo<SaveCase>& param);

}  // namespace moza
