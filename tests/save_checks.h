// What the save tests share: the four data files as one set, a fresh start on a folder that must
// open play, the check that nothing but data files is left, and a copy of the game run as another
// user.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "game/game.h"
#include "scripted_host.h"
#include "store/data_file.h"
#include "test_folder.h"

namespace moza {

inline const char* const kDataFiles[] = {kStageTableFile, kBuiltinPicturesFile, kCustomPicturesFile,
                                         kBoardsFile};

// The four data files: their bytes, or nothing where a file is missing.
using DataSet = std::map<std::string, std::optional<std::string>>;
DataSet DataSetOf(const TestFolder& folder);

// A game on an existing program folder, driven through the scripted host.
struct GameRun {
  explicit GameRun(const TestFolder& folder);
  ScriptedHost host;
  std::unique_ptr<Game> game;
};

// Starts a fresh game on the folder and opens play: the title window and then the play window
// must show, with no message.
void ExpectStartAndPlayOpen(const TestFolder& folder, const std::string& context);

// Nothing but the data files is left in the folder once a start has tidied it.
void ExpectOnlyDataFiles(const TestFolder& folder, const std::string& context);

// The user that copies of the game run as when they must not be the one who made the files.
inline constexpr unsigned kOtherUser = 65534;

// Runs `copy` in a child process as kOtherUser; its exit status, or -1 when it did not exit.
int RunAsOtherUser(const std::function<int()>& copy);

}  // namespace moza
