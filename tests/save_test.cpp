// Saves that never disagree: every save that writes several data files is cut at each step of its
// commit, by a failing call or by a stop as dead as a kill, and the next start must find the whole
// old set of files or the whole new one, and open play. Also the files a save must not replace,
// the files it must not follow, a save left half done at start-up, and the exit status.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "dialogs/help_dialog.h"
#include "game_fixture.h"
#include "render/geometry.h"
#include "save_cases.h"
#include "save_checks.h"
#include "store/data_file.h"
#include "store/file_commit.h"
#include "store/file_system.h"
#include "store/grid_files.h"
#include "store/save_record.h"
#include "store/stage_table.h"
#include "title/startup.h"

namespace moza {
namespace {

// What became of a save played with faults in it.
struct SaveOutcome {
  std::vector<std::string> calls;  // the calls the save made
  bool completed = false;          // the game went on with no message
};

// Plays the save with `faults` in it. A save that ends the program must end it with one message
// naming a file it could not write.
SaveOutcome PlaySave(const SaveCase& save, const TestFolder& folder,
                     const std::vector<FileFault>& faults) {
  GameRun run(folder);
  Main(*run.game);
  SaveOutcome outcome;
  try {
    save.play(run, [&] { run.files.arm(faults); });
    outcome.completed = true;
    EXPECT_TRUE(ErrorMessages(run.host).empty());
  } catch (const ProgramEnded&) {
    EXPECT_EQ(run.host.exitStatus, kExitOnError);
    const std::vector<std::string> errors = ErrorMessages(run.host);
    EXPECT_EQ(errors.size(), 1u);
    for (const std::string& text : errors) {
      EXPECT_TRUE(text.starts_with("ファイル ［ ") && text.find("に書き込めません。") != text.npos)
          << text;
    }
  } catch (const StoppedDead&) {
  }
  outcome.calls = run.files.calls();
  return outcome;
}

// The calls that decide what a power cut leaves, in order: every fsync, unlink and rmdir,
// and the writes of each file as one.
std::vector<std::string> DurableOrder(const std::vector<std::string>& calls) {
  std::vector<std::string> order;
  for (const std::string& call : calls) {
    const bool kept = call.starts_with("fsync ") || call.starts_with("unlink ") ||
                      call.starts_with("rmdir ") || call.starts_with("write ");
    if (kept && !(call.starts_with("write ") && !order.empty() && order.back() == call)) {
      order.push_back(call);
    }
  }
  return order;
}

class SaveCutTest : public testing::TestWithParam<SaveCase> {};

// The folder synced, new files written and synced, the folder synced, the record written and
// synced, the folder synced, each data file written over and synced, the record removed, then the
// new files, the folder synced: a power cut anywhere leaves a folder that the next start makes
// whole.
TEST_P(SaveCutTest, TheCallsComeInTheOrderThatSurvivesAPowerCut) {
  const SaveCase& save = GetParam();
  const SaveRun run = RunWithoutFault(save);
  EXPECT_EQ(DurableOrder(run.calls), save.durableOrder);
}

// Each call of the save fails (once, or with every call after it), or the program stops dead
// there: the next start must find the whole old set or the whole new one, and open play.
TEST_P(SaveCutTest, EveryCallCutLeavesTheWholeOldSetOrTheWholeNewOne) {
  const SaveCase& save = GetParam();
  const SaveRun run = RunWithoutFault(save);
  ASSERT_NE(run.oldSet, run.newSet) << "the save must change the files for the cuts to show";
  const int steps = static_cast<int>(run.calls.size());
  ASSERT_GT(steps, 10);

  struct Cut {
    const char* name;
    FileFault::Kind kind;
  };
  const Cut cuts[] = {{"failing", FileFault::Kind::kFail},
                      {"failing from then on", FileFault::Kind::kFailFromThenOn},
                      {"stopping dead at", FileFault::Kind::kStopDead}};
  for (const Cut& cut : cuts) {
    bool newSeen = false;
    for (int step = 1; step <= steps; ++step) {
      const std::string context = std::string(cut.name) + " step " + std::to_string(step) + " (" +
                                  run.calls[static_cast<std::size_t>(step - 1)] + ")";
      TestFolder folder;
      save.writeOldSet(folder);
      const bool completed = PlaySave(save, folder, {FileFault::AtStep(cut.kind, step)}).completed;
      const std::string& call = run.calls[static_cast<std::size_t>(step - 1)];
      const bool removesANewFile = call.starts_with("unlink ") && call.ends_with(kNewFileSuffix);
      if (cut.kind == FileFault::Kind::kFail && !folder.exists(kSaveRecordFile) &&
          !removesANewFile) {
        // A single failure tidies up after itself: without a record, no new file stays behind
        // but the one whose removal failed, which the next start removes.
        ExpectOnlyDataFiles(folder, context + ", before the next start");
      }
      ExpectStartAndPlayOpen(folder, context);
      const DataSet after = DataSetOf(folder);
      const bool isNew = after == run.newSet;
      EXPECT_TRUE(after == run.oldSet || isNew)
          << context << ": a mix of old and new files:" << testing::PrintToString(after);
      if (completed) {
        // A failure the save could pass over (a look for an old record, a sync after the
        // removals, ...) leaves the save made.
        EXPECT_TRUE(isNew) << context << ": the save went on without a word";
      } else {
        // Once a cut of the save leaves the new set, every later cut does too: one point of no
        // return.
        if (newSeen) {
          EXPECT_TRUE(isNew) << context;
        }
        newSeen = newSeen || isNew;
      }
      ExpectOnlyDataFiles(folder, context);
    }
    EXPECT_TRUE(newSeen) << cut.name << ": the last steps come after the point of no return";
  }
}

// Two faults in the record's part of the save: a call of the record's write, or the folder sync
// that makes it durable, fails; then removals (every one, or the record's and some new files')
// or every folder sync fail as well. The
// record may be whole on disk, so no new file may go while it stays: the next start must finish
// the save, or undo it, whole.
TEST_P(SaveCutTest, TwoFaultsWhileTheRecordIsWrittenNeverMixTheFiles) {
  const SaveCase& save = GetParam();
  const SaveRun run = RunWithoutFault(save);
  const std::vector<std::string>& calls = run.calls;
  // Where the record's part begins: the first call on the record.
  const auto recordBegins = std::find(calls.begin(), calls.end(), "open .Mozarimu.save");
  ASSERT_NE(recordBegins, calls.end());
  const int foldersBefore =
      static_cast<int>(std::count(calls.begin(), recordBegins, std::string("fsync folder")));
  const int opensBefore =
      static_cast<int>(std::count(calls.begin(), recordBegins, std::string("open folder")));

  struct First {
    const char* name;
    FileFault fault;
    bool recordWhole;  // the record is whole in the folder after this fault
  };
  using Kind = FileFault::Kind;
  const First firsts[] = {
      {"the record's write", {Kind::kFail, 1, EIO, "write", kSaveRecordFile}, false},
      // The case first seen mixing the files: fsync EIO on the record, every unlink EIO.
      {"the record's fsync", {Kind::kFail, 1, EIO, "fsync", kSaveRecordFile}, true},
      {"the record's close", {Kind::kFail, 1, EIO, "close", kSaveRecordFile}, true},
      {"opening the folder to sync it",
       {Kind::kFail, opensBefore + 1, EIO, "open", "folder"},
       true},
      {"the folder's sync", {Kind::kFail, foldersBefore + 1, EIO, "fsync", "folder"}, true},
      {"closing the synced folder", {Kind::kFail, opensBefore + 1, EIO, "close", "folder"}, true},
  };
  // The last new file the save writes.
  const auto lastNewFileMade =
      std::find_if(calls.rbegin(), calls.rend(), [](const std::string& call) {
        return call.starts_with("open ") && call.ends_with(kNewFileSuffix);
      });
  ASSERT_NE(lastNewFileMade, calls.rend());
  const std::string lastNewFile = lastNewFileMade->substr(std::string("open ").size());
  struct Second {
    const char* name;
    std::vector<FileFault> faults;
    bool removalFails;  // the record cannot be removed: it stays for the next start
  };
  const Second seconds[] = {
      {"every removal", {{Kind::kFailFromThenOn, 1, EIO, "unlink", ""}}, true},
      {"the record's removal", {{Kind::kFailFromThenOn, 1, EIO, "unlink", kSaveRecordFile}}, true},
      // As first seen: the removals of the record and of the last new file fail, the others
      // go through.
      {"the removals of the record and the last new file",
       {{Kind::kFailFromThenOn, 1, EIO, "unlink", kSaveRecordFile},
        {Kind::kFailFromThenOn, 1, EIO, "unlink", lastNewFile}},
       true},
      {"every later folder sync",
       {{Kind::kFailFromThenOn, foldersBefore + 1, EIO, "fsync", "folder"}},
       false},
  };
  for (const First& first : firsts) {
    for (const Second& second : seconds) {
      const std::string context = std::string(first.name) + " and " + second.name;
      TestFolder folder;
      save.writeOldSet(folder);
      GameRun game(folder);
      Main(*game.game);
      const auto arm = [&] {
        std::vector<FileFault> faults = second.faults;
        faults.insert(faults.begin(), first.fault);
        game.files.arm(faults);
      };
      EXPECT_THROW(save.play(game, arm), ProgramEnded) << context;
      EXPECT_EQ(ErrorMessages(game.host), std::vector{CannotWriteText(kSaveRecordFile)}) << context;
      // While the record stays, so does every new file it may name.
      if (folder.exists(kSaveRecordFile)) {
        for (const auto& [name, bytes] : run.newSet.files) {
          if (bytes != run.oldSet.files.at(name)) {
            EXPECT_TRUE(folder.exists(name + kNewFileSuffix)) << context << ": " << name;
          }
        }
      }
      EXPECT_EQ(folder.exists(kSaveRecordFile), second.removalFails) << context;
      // A whole record that stays finishes the save; without one the save is undone.
      ExpectStartAndPlayOpen(folder, context);
      const bool finished = first.recordWhole && second.removalFails;
      EXPECT_EQ(DataSetOf(folder), finished ? run.newSet : run.oldSet) << context;
      ExpectOnlyDataFiles(folder, context);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Saves, SaveCutTest, testing::ValuesIn(Saves()), CaseName);

// A failed comparison of two data sets must stay short: the files run to tens of thousands of
// lines, and a diff of them would take the machine down before it printed.
TEST(DataSetTest, ShowsEachFileByNameSizeAndShortHash) {
  TestFolder folder;
  const std::string boards = UniformRecordsText(101, 0);
  folder.write(kBoardsFile, boards);
  const std::string shown = testing::PrintToString(DataSetOf(folder));
  EXPECT_LT(shown.size(), 200u) << shown;
  EXPECT_NE(
      shown.find(std::string(kBoardsFile) + ": " + std::to_string(boards.size()) + " bytes, hash "),
      std::string::npos)
      << shown;
  EXPECT_NE(shown.find(std::string(kStageTableFile) + ": missing"), std::string::npos) << shown;
  folder.write(kStageTableFile, "1,0\r\n");
  EXPECT_NE(testing::PrintToString(DataSetOf(folder)), shown);
}

// --- a save left half done, finished or undone at start-up -----------------------------------

TEST(InterruptedSaveTest, StartUpFinishesARecordedSaveAndRemovesNewFilesWithoutOne) {
  struct Case {
    const char* name;
    std::string record;  // empty: no record
    std::vector<std::string> newFiles;
    std::map<std::string, std::string> expected;  // data file name to contents after start-up
  };
  const std::string oldTable = StageTableText(50, 0);
  const std::string newTable = StageTableText(50, 3);
  const std::string oldBoards = "";
  const std::string newBoards = UniformRecordsText(4, 1);
  const Case cases[] = {
      {"a whole record: both files put in place",
       "Mozarimu save\nMoza_FD.dat\nMoza_AD.dat\nend\n",
       {kStageTableFile, kBoardsFile},
       {{kStageTableFile, newTable}, {kBoardsFile, newBoards}}},
      {"a whole record, the first file already in place before the stop",
       "Mozarimu save\nMoza_FD.dat\nMoza_AD.dat\nend\n",
       {kBoardsFile},
       {{kStageTableFile, oldTable}, {kBoardsFile, newBoards}}},
      {"a record cut short: the new files go",
       "Mozarimu save\nMoza_FD.dat\nMoza_AD.dat\n",
       {kStageTableFile, kBoardsFile},
       {{kStageTableFile, oldTable}, {kBoardsFile, oldBoards}}},
      {"an empty record",
       "",
       {kStageTableFile},
       {{kStageTableFile, oldTable}, {kBoardsFile, oldBoards}}},
      {"no record: new files of a save that never reached it go",
       "-",
       {kStageTableFile, kBoardsFile},
       {{kStageTableFile, oldTable}, {kBoardsFile, oldBoards}}},
      {"a record naming a file that is not a data file moves nothing",
       "Mozarimu save\nMoza_FD.dat\n../Moza_AD.dat\nend\n",
       {kStageTableFile, kBoardsFile},
       {{kStageTableFile, oldTable}, {kBoardsFile, oldBoards}}},
      {"a record with a line after its end moves nothing",
       "Mozarimu save\nMoza_FD.dat\nMoza_AD.dat\nend\n\n",
       {kStageTableFile, kBoardsFile},
       {{kStageTableFile, oldTable}, {kBoardsFile, oldBoards}}},
      {"a record with bytes after its end moves nothing",
       "Mozarimu save\nMoza_FD.dat\nMoza_AD.dat\nend\nx",
       {kStageTableFile, kBoardsFile},
       {{kStageTableFile, oldTable}, {kBoardsFile, oldBoards}}},
      {"a record naming a file twice moves nothing",
       "Mozarimu save\nMoza_FD.dat\nMoza_AD.dat\nMoza_FD.dat\nend\n",
       {kStageTableFile, kBoardsFile},
       {{kStageTableFile, oldTable}, {kBoardsFile, oldBoards}}},
  };
  for (const Case& c : cases) {
    GameFixture f;
    f.folder.write(kStageTableFile, oldTable);
    f.folder.write(kBoardsFile, oldBoards);
    for (const std::string& name : c.newFiles)
      f.folder.write(name + kNewFileSuffix, name == kStageTableFile ? newTable : newBoards);
    if (c.record != "-") f.folder.write(kSaveRecordFile, c.record);
    Game& g = f.start();
    EXPECT_TRUE(g.frmOpen.window.visible()) << c.name;
    for (const auto& [name, contents] : c.expected)
      EXPECT_EQ(f.folder.read(name), contents) << c.name << ": " << name;
    EXPECT_FALSE(f.folder.exists(kSaveRecordFile)) << c.name;
    ExpectOnlyDataFiles(f.folder, c.name);
    EXPECT_TRUE(f.host.messages.empty()) << c.name;
  }
}

// A record of this version names each new file with its size and hash: start-up looks at every
// file it needs before it changes anything, finishes the save where each data file can be given
// its new contents, and stops with the folder as it was, naming the file, where one cannot.
TEST(InterruptedSaveTest, StartUpChecksEveryFileAWholeRecordNeedsBeforeItChangesAnything) {
  const std::string oldTable = StageTableText(50, 0);
  const std::string newTable = StageTableText(50, 3);
  const std::string newBoards = UniformRecordsText(4, 1);
  const std::string newTableFile = std::string(kStageTableFile) + kNewFileSuffix;
  const std::string newBoardsFile = std::string(kBoardsFile) + kNewFileSuffix;
  struct Case {
    const char* name;
    std::function<void(const TestFolder&)> change;  // from the record, both new files, old files
    std::string message;                            // empty: the save is finished
  };
  const Case cases[] = {
      {"the stage table and its new file both gone",
       [&](const TestFolder& folder) {
         folder.remove(kStageTableFile);
         folder.remove(newTableFile);
       },
       MissingFileText(kStageTableFile)},
      {"the new stage table filled with zeros",
       [&](const TestFolder& folder) {
         folder.write(newTableFile, std::string(newTable.size(), '\0'));
       },
       CannotOpenText(kStageTableFile)},
      {"the new stage table filled with zeros and the stage table gone",
       [&](const TestFolder& folder) {
         folder.write(newTableFile, std::string(newTable.size(), '\0'));
         folder.remove(kStageTableFile);
       },
       MissingFileText(kStageTableFile)},
      {"the new stage table longer than recorded",
       [&](const TestFolder& folder) { folder.write(newTableFile, newTable + "1,0\r\n"); },
       CannotOpenText(kStageTableFile)},
      // A rename that FAT lost: the new file's name gone, the old file still at the data file's.
      {"the new boards gone with the old boards in place",
       [&](const TestFolder& folder) { folder.remove(newBoardsFile); },
       CannotOpenText(kBoardsFile)},
      {"the built-in pictures gone",
       [&](const TestFolder& folder) { folder.remove(kBuiltinPicturesFile); },
       MissingFileText(kBuiltinPicturesFile)},
      {"no record, new files left, the stage table gone",
       [&](const TestFolder& folder) {
         folder.remove(kSaveRecordFile);
         folder.remove(kStageTableFile);
       },
       MissingFileText(kStageTableFile)},
      {"the new stage table gone with the new stage table in place",
       [&](const TestFolder& folder) {
         folder.remove(newTableFile);
         folder.write(kStageTableFile, newTable);
       },
       ""},
      {"the new boards filled with zeros with the new boards in place",
       [&](const TestFolder& folder) {
         folder.write(newBoardsFile, std::string(newBoards.size(), '\0'));
         folder.write(kBoardsFile, newBoards);
       },
       ""},
      {"the stage table half written over",
       [&](const TestFolder& folder) { folder.write(kStageTableFile, newTable.substr(0, 7)); }, ""},
      {"the boards gone, their new file there",
       [&](const TestFolder& folder) { folder.remove(kBoardsFile); }, ""},
  };
  for (const Case& c : cases) {
    GameFixture f;
    f.folder.write(kStageTableFile, oldTable);
    f.folder.write(newTableFile, newTable);
    f.folder.write(newBoardsFile, newBoards);
    f.folder.write(kSaveRecordFile,
                   SaveRecordText({{kStageTableFile, newTable}, {kBoardsFile, newBoards}}));
    c.change(f.folder);
    const auto before = FolderEntries(f.folder);
    if (!c.message.empty()) {
      EXPECT_THROW(f.start(), ProgramEnded) << c.name;
      ASSERT_EQ(f.host.messages.size(), 1u) << c.name;
      EXPECT_EQ(f.host.messages[0].text, c.message) << c.name;
      EXPECT_EQ(FolderEntries(f.folder), before) << c.name << ": start-up changed the folder";
      continue;
    }
    f.start();
    EXPECT_TRUE(f.host.messages.empty()) << c.name;
    EXPECT_EQ(f.folder.read(kStageTableFile), newTable) << c.name;
    EXPECT_EQ(f.folder.read(kBoardsFile), newBoards) << c.name;
    ExpectOnlyDataFiles(f.folder, c.name);
  }
}

// A data file written over keeps its own mode, and a file the record names that is not there yet
// is made.
TEST(InterruptedSaveTest, AFileWrittenOverAtStartUpKeepsItsModeAndAMissingOneIsMade) {
  GameFixture f;
  const std::string newBoards = UniformRecordsText(2, 1);
  const std::string newPictures = UniformRecordsText(1, 1);
  ASSERT_EQ(chmod((f.folder.path() + kBoardsFile).c_str(), 0640), 0);
  f.folder.write(std::string(kBoardsFile) + kNewFileSuffix, newBoards);
  f.folder.write(std::string(kCustomPicturesFile) + kNewFileSuffix, newPictures);
  f.folder.write(kSaveRecordFile,
                 SaveRecordText({{kBoardsFile, newBoards}, {kCustomPicturesFile, newPictures}}));
  f.start();
  EXPECT_TRUE(f.host.messages.empty());
  EXPECT_EQ(f.folder.read(kBoardsFile), newBoards);
  EXPECT_EQ(f.folder.read(kCustomPicturesFile), newPictures);
  struct stat info {};
  ASSERT_EQ(stat((f.folder.path() + kBoardsFile).c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  ExpectOnlyDataFiles(f.folder, "a record of the boards and the user pictures");
}

TEST(InterruptedSaveTest, ARecordLargerThanAnySaveWritesIsReadOnlyToItsLimitAndUndone) {
  GameFixture f;
  const std::string table = f.folder.read(kStageTableFile);
  f.folder.write(std::string(kStageTableFile) + kNewFileSuffix, StageTableText(50, 9));
  // A whole record at its head, then 64 GiB of holes: reading it all could not end well.
  f.folder.write(kSaveRecordFile, "Mozarimu save\nMoza_FD.dat\nend\n");
  ASSERT_EQ(truncate((f.folder.path() + kSaveRecordFile).c_str(), off_t{64} << 30), 0);
  f.start();
  EXPECT_TRUE(f.host.messages.empty());
  EXPECT_EQ(f.folder.read(kStageTableFile), table);
  ExpectOnlyDataFiles(f.folder, "a huge record");
}

TEST(InterruptedSaveTest, AnythingButAPlainFileUnderAWholeRecordStopsStartUpChangingNothing) {
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> plant;
  };
  const Case cases[] = {
      {"a link to the boards file",
       [](const std::string& path) {
         std::filesystem::create_symlink(path.substr(0, path.find_last_of('/') + 1) + kBoardsFile,
                                         path);
       }},
      {"an empty folder", [](const std::string& path) { std::filesystem::create_directory(path); }},
      {"a folder holding a file",
       [](const std::string& path) {
         std::filesystem::create_directory(path);
         std::ofstream(path + "/keep") << "the player's";
       }},
      {"a pipe", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
  };
  for (const Case& c : cases) {
    GameFixture f;
    // A whole record of the stage table and the boards; the new boards are waiting, and
    // something that no save writes stands at the new stage table's name. Part of the save may
    // be in place already: neither finishing nor undoing it can be trusted.
    f.folder.write(kSaveRecordFile, "Mozarimu save\nMoza_FD.dat\nMoza_AD.dat\nend\n");
    f.folder.write(std::string(kBoardsFile) + kNewFileSuffix, UniformRecordsText(2, 1));
    c.plant(f.folder.path() + kStageTableFile + kNewFileSuffix);
    const auto before = FolderEntries(f.folder);
    EXPECT_THROW(f.start(), ProgramEnded) << c.name;
    ASSERT_EQ(f.host.messages.size(), 1u) << c.name;
    EXPECT_EQ(f.host.messages[0].text,
              CannotOpenText(std::string(kStageTableFile) + kNewFileSuffix))
        << c.name;
    EXPECT_EQ(f.host.exitStatus, kExitOnError) << c.name;
    EXPECT_EQ(FolderEntries(f.folder), before) << c.name << ": start-up changed the folder";
  }
}

// --- files a save must not replace or follow --------------------------------------------------

// Enters play, marks a cell and leaves: the save of the stage table and the boards.
void LeavePlayAfterAMark(GameFixture& f) {
  Game& g = f.start();
  f.host.clickControl(g.frmOpen.pctCStart);
  const float x = static_cast<float>(kBoardLayout.left + kGridLeft + kCell / 2);
  const float y = static_cast<float>(kBoardLayout.top + kGridTop + kCell / 2);
  f.host.click(g.frmAction.window, x, y, kLeftButton);
  f.host.clickControl(g.frmAction.pctEnd);
}

TEST(ProtectedFileTest, AFileThePlayerCannotWriteFailsTheWholeSave) {
  struct Case {
    const char* name;
    std::function<void(const TestFolder&)> protect;
    const char* named;
  };
  const Case cases[] = {
      {"a read-only stage table",
       [](const TestFolder& folder) { chmod((folder.path() + kStageTableFile).c_str(), 0444); },
       kStageTableFile},
      {"a read-only boards file",
       [](const TestFolder& folder) { chmod((folder.path() + kBoardsFile).c_str(), 0400); },
       kBoardsFile},
      {"a stage table that is a link",
       [](const TestFolder& folder) {
         folder.write("elsewhere.dat", folder.read(kStageTableFile));
         folder.remove(kStageTableFile);
         std::filesystem::create_symlink(folder.path() + "elsewhere.dat",
                                         folder.path() + kStageTableFile);
       },
       kStageTableFile},
  };
  for (const Case& c : cases) {
    GameFixture f;
    c.protect(f.folder);
    const std::string listing = f.folder.listing();
    const std::string table = f.folder.read(kStageTableFile);
    EXPECT_THROW(LeavePlayAfterAMark(f), ProgramEnded) << c.name;
    ASSERT_EQ(f.host.messages.size(), 1u) << c.name;
    EXPECT_EQ(f.host.messages[0].text, CannotWriteText(c.named)) << c.name;
    EXPECT_EQ(f.host.exitStatus, kExitOnError) << c.name;
    EXPECT_EQ(f.folder.listing(), listing) << c.name;
    EXPECT_EQ(f.folder.read(kStageTableFile), table) << c.name;
    EXPECT_EQ(f.folder.read(kBoardsFile), "") << c.name;
  }
  // The link is still a link, and what it points to is as it was.
  GameFixture f;
  const std::string table = f.folder.read(kStageTableFile);
  cases[2].protect(f.folder);
  EXPECT_THROW(LeavePlayAfterAMark(f), ProgramEnded);
  EXPECT_TRUE(std::filesystem::is_symlink(f.folder.path() + kStageTableFile));
  EXPECT_EQ(f.folder.read("elsewhere.dat"), table);
}

TEST(ProtectedFileTest, AnotherUsersFileIsNotReplaced) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to make a file of another user";
  TestFolder folder;
  folder.write(kStageTableFile, "1,0\r\n");
  chmod(folder.path().c_str(), 0777);
  // The stage table belongs to root, writable by root alone; the save runs as another user.
  const pid_t child = fork();
  if (child == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
    const CommitResult result =
        CommitDataFiles(SystemFiles(), folder.path(), {{kStageTableFile, "1,1\r\n"}});
    _exit(!result.ok() && result.failedFile == kStageTableFile ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the save must fail, naming the stage table";
  EXPECT_EQ(folder.read(kStageTableFile), "1,0\r\n");
  EXPECT_EQ(folder.listing(), std::string(kStageTableFile) + "\n");
}

TEST(ProtectedFileTest, AReplacedFileKeepsItsMode) {
  for (const mode_t mode : {0600, 0640, 0664, 0644}) {
    GameFixture f;
    chmod((f.folder.path() + kStageTableFile).c_str(), mode);
    chmod((f.folder.path() + kBoardsFile).c_str(), mode);
    LeavePlayAfterAMark(f);
    EXPECT_NE(f.folder.read(kBoardsFile), "") << std::oct << mode;
    for (const char* name : {kStageTableFile, kBoardsFile}) {
      struct stat info {};
      ASSERT_EQ(stat((f.folder.path() + name).c_str(), &info), 0);
      EXPECT_EQ(info.st_mode & 07777, mode) << name;
    }
  }
}

TEST(ProtectedFileTest, FilesLeftAtTheNewFilesNamesNeitherRedirectNorBlockASave) {
  GameFixture f;
  const std::string pictures = f.folder.read(kBuiltinPicturesFile);
  Game& g = f.start();
  f.host.clickControl(g.frmOpen.pctCStart);
  // Planted while the game runs: the new boards file links to the built-in pictures, the record
  // too, and a file stands at the stage table's new file.
  std::filesystem::create_symlink(f.folder.path() + kBuiltinPicturesFile,
                                  f.folder.path() + kBoardsFile + kNewFileSuffix);
  std::filesystem::create_symlink(f.folder.path() + kBuiltinPicturesFile,
                                  f.folder.path() + kSaveRecordFile);
  f.folder.write(std::string(kStageTableFile) + kNewFileSuffix, "stale");
  f.host.click(g.frmAction.window, static_cast<float>(kBoardLayout.left + kGridLeft + kCell / 2),
               static_cast<float>(kBoardLayout.top + kGridTop + kCell / 2), kLeftButton);
  f.host.clickControl(g.frmAction.pctEnd);
  EXPECT_TRUE(f.host.messages.empty());
  EXPECT_EQ(f.folder.read(kBuiltinPicturesFile), pictures);
  EXPECT_FALSE(std::filesystem::is_symlink(f.folder.path() + kBoardsFile));
  EXPECT_EQ(f.folder.read(kBoardsFile).size(), 661u * 3);
  EXPECT_EQ(f.folder.read(kStageTableFile), StageTableText(50, 0));
  ExpectOnlyDataFiles(f.folder, "after the save");
}

// --- files larger than the game ever writes ---------------------------------------------------

// Makes `name` a file of `size` bytes that begins with `head`, without writing the rest: a hole
// that reads as zero bytes.
void WriteHugeFile(const TestFolder& folder, const std::string& name, const std::string& head,
                   off_t size) {
  folder.write(name, head);
  ASSERT_EQ(truncate((folder.path() + name).c_str(), size), 0);
}

TEST(HugeFileTest, AFileLargerThanTheGameWritesIsRefusedWithoutReadingItAll) {
  constexpr off_t kHuge = off_t{64} << 30;  // 64 GiB: reading it whole could not end well
  std::string manyRows;
  for (int i = 0; i < 400; ++i)
    manyRows += "1,0\r\n";
  std::string longLine = "1,0\r\n1,";
  longLine += std::string(3000, '0');
  struct Case {
    const char* name;
    const char* file;
    std::string head;
    std::function<void(Game&)> load;
    int badLine;
  };
  const Case cases[] = {
      {"a stage table of many short rows", kStageTableFile, manyRows, LoadStageTable, 102},
      {"a stage table whose second line runs on", kStageTableFile, longLine, LoadStageTable, 2},
      {"a boards file of many boards", kBoardsFile, UniformRecordsText(120, 0), LoadBoards,
       101 * 661 + 1},
      {"built-in pictures with a long tail", kBuiltinPicturesFile, UniformRecordsText(50, 0),
       LoadBuiltinPictures, 50 * 661 + 1},
      {"user pictures with a long tail", kCustomPicturesFile, UniformRecordsText(51, 0),
       LoadCustomPictures, 51 * 661 + 1},
      {"built-in pictures read for the answer export", kBuiltinPicturesFile,
       UniformRecordsText(50, 0),
       [](Game& g) {
         static_cast<ScriptedHost&>(g.host).answers.push_back(MessageAnswer::kYes);
         ExportAnswers(g, kRightButton, static_cast<float>(kNoteMarkOutsideTopLeft.x + 5),
                       static_cast<float>(kNoteMarkOutsideTopLeft.y + 5));
       },
       50 * 661 + 1},
  };
  for (const Case& c : cases) {
    GameFixture f;
    WriteHugeFile(f.folder, c.file, c.head, kHuge);
    Game& g = f.build();
    EXPECT_THROW(c.load(g), ProgramEnded) << c.name;
    ASSERT_FALSE(f.host.messages.empty()) << c.name;
    EXPECT_EQ(f.host.messages.back().text, "ファイル ［ " + std::string(c.file) + " ］ の " +
                                               std::to_string(c.badLine) +
                                               " 行目が読めません。\r\r実行不可 ・ 終了します。")
        << c.name;
    EXPECT_EQ(f.host.exitStatus, kExitOnError) << c.name;
    EXPECT_FALSE(f.folder.exists(kAnswerTextFile)) << c.name;
  }
}

TEST(HugeFileTest, FilesOfTheLargestSizeTheGameWritesAreRead) {
  GameFixture f;
  // 101 rows of the longest values, and 101 boards of the longest values.
  std::string table;
  for (int i = 0; i < 101; ++i)
    table += "-32768,-32768\r\n";
  ASSERT_EQ(table.size(), LargestDataFileSize(kStageTableFile));
  f.folder.write(kStageTableFile, table);
  std::string boards;
  for (int i = 0; i < 101 * 661; ++i)
    boards += "-32768\r\n";
  ASSERT_EQ(boards.size(), LargestDataFileSize(kBoardsFile));
  f.folder.write(kBoardsFile, boards);
  Game& g = f.build();
  LoadStageTable(g);
  LoadBoards(g);
  EXPECT_EQ(g.model.lastStageRow, 100);
  EXPECT_EQ(g.model.playerBoards[100][20][32], -32768);
  EXPECT_TRUE(f.host.messages.empty());
}

// --- how the program ends ---------------------------------------------------------------------

TEST(ExitStatusTest, EveryFatalErrorEndsWithAFailureAndTheEndButtonWithSuccess) {
  struct Case {
    const char* name;
    std::function<void(GameFixture&)> run;
    int status;
  };
  const Case cases[] = {
      {"the End button", [](GameFixture& f) { f.host.clickControl(f.start().frmOpen.pctCEnd); },
       kExitNormally},
      {"closing the title window",
       [](GameFixture& f) { f.host.requestClose(f.start().frmOpen.window); }, kExitNormally},
      {"a second copy",
       [](GameFixture& f) {
         f.host.otherCopyRuns = true;
         f.start();
       },
       kExitOnError},
      {"a missing data file",
       [](GameFixture& f) {
         f.folder.remove(kBoardsFile);
         f.start();
       },
       kExitOnError},
      {"an unreadable stage table",
       [](GameFixture& f) {
         f.folder.write(kStageTableFile, "x\r\n");
         f.start();
       },
       kExitOnError},
      {"a save that cannot be written",
       [](GameFixture& f) {
         chmod((f.folder.path() + kBoardsFile).c_str(), 0444);
         LeavePlayAfterAMark(f);
       },
       kExitOnError},
  };
  for (const Case& c : cases) {
    GameFixture f;
    EXPECT_THROW(c.run(f), ProgramEnded) << c.name;
    EXPECT_EQ(f.host.exitStatus, c.status) << c.name;
  }
}

}  // namespace
}  // namespace moza
