// What the save tests share: the four data files as one set, a game on a folder with the tests'
// file layer, a fresh start that must open play, the check that nothing but data files is left,
// and a copy of the game run as another user.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "faulty_files.h"
#include "game/game.h"
#include "scripted_host.h"
#include "store/data_file.h"
#include "test_folder.h"

namespace moza {

inline const char* const kDataFiles[] = {kStageTableFile, kBuiltinPicturesFile, kCustomPicturesFile,
                                         kBoardsFile};

// The four data files: their bytes, or nothing where a file is missing.
struct DataSet {
  std::map<std::string, std::optional<std::string>> files;
  bool operator==(const DataSet&) const = default;
};
DataSet DataSetOf(const TestFolder& folder);
// A failed comparison shows each file's name, size and a short hash, never the bytes: the files
// run to tens of thousands of lines.
void PrintTo(const DataSet& set, std::ostream* out);

// A game on an existing program folder, driven through the scripted host, on the tests' file
// layer over `below`.
struct GameRun {
  explicit GameRun(const TestFolder& folder, FileSystem& below = SystemFiles());
  ScriptedHost host;
  FaultyFiles files;
  std::unique_ptr<Game> game;
};

// A file's size and a short hash of its bytes: enough to tell files apart, short enough to show.
std::string ShortFingerprint(const std::string& bytes);

// Every entry in the folder: a file as its fingerprint, a link as what it points to, a folder or
// anything else as what it is.
std::map<std::string, std::string> FolderEntries(const TestFolder& folder);

// Starts a fresh game on the folder and opens play: the title window and then the play window
// must show, with no message.
void ExpectStartAndPlayOpen(const TestFolder& folder, const std::string& context);

// The names in the folder that are not data files (new files and the save record among them),
// each followed by a blank.
std::string LeftBehind(const TestFolder& folder);
// Nothing but the data files is left in the folder once a start has tidied it.
void ExpectOnlyDataFiles(const TestFolder& folder, const std::string& context);

// The user that copies of the game run as when they must not be the one who made the files.
inline constexpr unsigned kOtherUser = 65534;

// Runs `copy` in a child process as kOtherUser; its exit status, or -1 when it did not exit.
int RunAsOtherUser(const std::function<int()>& copy);

}  // namespace moza
