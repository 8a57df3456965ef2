// Start-up with a save left half done, under every error start-up can meet: each of its file
// calls failed in turn (once, or with every call after it) or cut as by a kill, a record of
// another user that cannot be read, and things at the names a save writes to that cannot be
// removed. Whatever happens, a later clean start must find the whole old set or the whole new
// one, and open play. Also the order of start-up's calls that keeps it whole through a power cut.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "save_checks.h"
#include "store/data_file.h"
#include "store/file_commit.h"
#include "store/save_recovery.h"
#include "title/startup.h"

namespace moza {
namespace {

const std::string kWholeRecord = "Mozarimu save\nMoza_FD.dat\nMoza_AD.dat\nend\n";

// What a save of the stage table and the boards leaves when it is stopped somewhere, and the set
// that a clean start must make of it.
struct HalfDoneSave {
  const char* name;
  bool tableInPlace;   // the new stage table already in place of the old one
  bool boardsInPlace;  // the same for the boards
  const char* record;  // nullptr: no record
  bool givesNewSet;
};

const HalfDoneSave kHalfDoneSaves[] = {
    {"a whole record, the stage table already in place", true, false, kWholeRecord.c_str(), true},
    {"a whole record, nothing in place yet", false, false, kWholeRecord.c_str(), true},
    {"a whole record, every file in place", true, true, kWholeRecord.c_str(), true},
    {"a torn record", false, false, "Mozarimu save\nMoza_FD.dat\nMoz", false},
    {"new files with no record", false, false, nullptr, false},
};

// A save that ran to its end: nothing left at the names a save writes to.
const HalfDoneSave kNoSaveLeft = {"no save left", true, true, nullptr, true};

const std::string kOldTable = StageTableText(50, 0);
const std::string kNewTable = StageTableText(50, 2);
const std::string kOldBoards = "";
const std::string kNewBoards = UniformRecordsText(3, 1);

void WriteHalfDoneSave(const TestFolder& folder, const HalfDoneSave& save) {
  folder.write(kBuiltinPicturesFile, UniformRecordsText(50, 0));
  folder.write(kStageTableFile, save.tableInPlace ? kNewTable : kOldTable);
  if (!save.tableInPlace) folder.write(std::string(kStageTableFile) + kNewFileSuffix, kNewTable);
  folder.write(kBoardsFile, save.boardsInPlace ? kNewBoards : kOldBoards);
  if (!save.boardsInPlace) folder.write(std::string(kBoardsFile) + kNewFileSuffix, kNewBoards);
  if (save.record != nullptr) folder.write(kSaveRecordFile, save.record);
}

DataSet ExpectedSet(const TestFolder& folder, bool newSet) {
  DataSet set = DataSetOf(folder);
  set.files[kStageTableFile] = newSet ? kNewTable : kOldTable;
  set.files[kBoardsFile] = newSet ? kNewBoards : kOldBoards;
  set.files[kCustomPicturesFile] = std::nullopt;
  return set;
}

// The messages start-up may end with: the file that could not be found, opened or written, named.
bool NamesAFileOfTheSave(const std::string& text) {
  for (const std::string& file : {std::string(kSaveRecordFile), std::string(kStageTableFile),
                                  std::string(kBoardsFile), std::string(kBuiltinPicturesFile),
                                  std::string(kCustomPicturesFile), std::string(kAnswerTextFile)}) {
    for (const std::string& name : {file, file + kNewFileSuffix}) {
      if (text == CannotOpenText(name) || text == CannotWriteText(name) ||
          text == MissingFileText(name)) {
        return true;
      }
    }
  }
  return false;
}

// Runs start-up on the folder with `faults`; the message it ended with, if it ended. The calls it
// made go to `calls` when given.
std::optional<std::string> StartWithFaults(const TestFolder& folder,
                                           const std::vector<FileFault>& faults,
                                           std::vector<std::string>* calls = nullptr) {
  GameRun run(folder);
  run.files.arm(faults);
  std::optional<std::string> ended;
  try {
    Main(*run.game);
  } catch (const ProgramEnded&) {
    EXPECT_EQ(run.host.exitStatus, kExitOnError);
    ended = run.host.messages.empty() ? "" : run.host.messages.back().text;
  } catch (const StoppedDead&) {
  }
  if (calls != nullptr) *calls = run.files.calls();
  return ended;
}

// The calls that decide what a power cut leaves: every fsync, unlink and rmdir, and the writes of
// each file as one.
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

// Whether a call changes the folder: a removal, or a data file opened to be written over.
bool ChangesTheFolder(const std::string& call) {
  return call.starts_with("unlink") || call.starts_with("rmdir") ||
         (call.starts_with("open Moza_") && !call.ends_with(kNewFileSuffix));
}

TEST(StartUpOrderTest, TheCallsComeInTheOrderThatSurvivesAPowerCut) {
  struct Case {
    const HalfDoneSave& save;
    std::vector<FileFault> faults;
    std::vector<std::string> order;
    std::string message;  // empty: start-up goes on
  };
  using Kind = FileFault::Kind;
  const std::string cannotWriteRecord = CannotWriteText(kSaveRecordFile);
  const Case cases[] = {
      // A whole record is synced, then the folder, before anything is written: then each data
      // file written over and synced, the record removed, then the new files, the folder synced.
      {kHalfDoneSaves[1],
       {},
       {"fsync .Mozarimu.save", "fsync folder", "write Moza_FD.dat", "fsync Moza_FD.dat",
        "write Moza_AD.dat", "fsync Moza_AD.dat", "unlink .Mozarimu.save", "unlink Moza_FD.dat.tmp",
        "unlink Moza_AD.dat.tmp", "fsync folder"},
       ""},
      {kHalfDoneSaves[0],
       {},
       {"fsync .Mozarimu.save", "fsync folder", "write Moza_AD.dat", "fsync Moza_AD.dat",
        "unlink .Mozarimu.save", "unlink Moza_AD.dat.tmp", "fsync folder"},
       ""},
      // Every file was in place: the record goes.
      {kHalfDoneSaves[2],
       {},
       {"fsync .Mozarimu.save", "fsync folder", "unlink .Mozarimu.save", "fsync folder"},
       ""},
      // A torn record: the folder synced, then the new files go before the record.
      {kHalfDoneSaves[3],
       {},
       {"fsync folder", "unlink Moza_FD.dat.tmp", "unlink Moza_AD.dat.tmp", "unlink .Mozarimu.save",
        "fsync folder"},
       ""},
      // No record: a record removed before may not be on disk yet, so the folder is synced
      // before the new files go.
      {kHalfDoneSaves[4],
       {},
       {"fsync folder", "unlink Moza_FD.dat.tmp", "unlink Moza_AD.dat.tmp", "fsync folder"},
       ""},
      // The folder cannot be synced first: nothing changes, and start-up stops there.
      {kHalfDoneSaves[1],
       {{Kind::kFail, 1, EIO, "fsync", "folder"}},
       {"fsync .Mozarimu.save", "fsync folder"},
       cannotWriteRecord},
      {kHalfDoneSaves[4],
       {{Kind::kFail, 1, EIO, "fsync", "folder"}},
       {"fsync folder"},
       cannotWriteRecord},
      // The whole record cannot be synced: it is not trusted, and nothing changes.
      {kHalfDoneSaves[1],
       {{Kind::kFail, 1, EIO, "fsync", kSaveRecordFile}},
       {"fsync .Mozarimu.save"},
       cannotWriteRecord},
      // A data file written over cannot be synced: the record must stay, and start-up stop there.
      {kHalfDoneSaves[1],
       {{Kind::kFail, 1, EIO, "fsync", kStageTableFile}},
       {"fsync .Mozarimu.save", "fsync folder", "write Moza_FD.dat", "fsync Moza_FD.dat"},
       CannotWriteText(kStageTableFile)},
      // Nothing left by a save: nothing to sync.
      {kNoSaveLeft, {}, {}, ""},
  };
  for (const Case& c : cases) {
    TestFolder folder;
    WriteHalfDoneSave(folder, c.save);
    std::vector<std::string> calls;
    const std::optional<std::string> ended = StartWithFaults(folder, c.faults, &calls);
    EXPECT_EQ(DurableOrder(calls), c.order) << c.save.name;
    if (c.message.empty()) {
      EXPECT_FALSE(ended.has_value()) << c.save.name;
    } else {
      EXPECT_EQ(ended, c.message) << c.save.name;
      EXPECT_EQ(folder.exists(kSaveRecordFile), c.save.record != nullptr) << c.save.name;
    }
  }
}

TEST(StartUpFaultTest, EveryStepFailedOrCutLeavesASaveThatALaterStartCompletes) {
  struct Fault {
    const char* name;
    FileFault::Kind kind;
  };
  const Fault faults[] = {{"EIO", FileFault::Kind::kFail},
                          {"EIO from then on", FileFault::Kind::kFailFromThenOn},
                          {"a kill", FileFault::Kind::kStopDead}};
  for (const HalfDoneSave& save : kHalfDoneSaves) {
    // The steps of start-up's own part, and where it first changes anything.
    std::vector<std::string> trace;
    {
      TestFolder folder;
      WriteHalfDoneSave(folder, save);
      FaultyFiles files;
      EXPECT_TRUE(FinishInterruptedSave(files, folder.path()).ok()) << save.name;
      trace = files.calls();
      EXPECT_EQ(DataSetOf(folder), ExpectedSet(folder, save.givesNewSet)) << save.name;
      ExpectOnlyDataFiles(folder, save.name);
    }
    ASSERT_GE(trace.size(), 6u) << save.name;
    const auto firstChange = std::find_if(trace.begin(), trace.end(), ChangesTheFolder);
    const int stepsBeforeAnyChange = static_cast<int>(firstChange - trace.begin());

    for (const Fault& f : faults) {
      for (int step = 1; step <= static_cast<int>(trace.size()); ++step) {
        const std::string context = std::string(save.name) + ", " + f.name + " at step " +
                                    std::to_string(step) + " (" + trace[step - 1] + ")";
        TestFolder folder;
        WriteHalfDoneSave(folder, save);
        const auto before = FolderEntries(folder);
        const std::optional<std::string> ended =
            StartWithFaults(folder, {FileFault::AtStep(f.kind, step)});
        if (ended.has_value()) {
          EXPECT_TRUE(NamesAFileOfTheSave(*ended)) << context << ": " << *ended;
          if (step <= stepsBeforeAnyChange) {
            EXPECT_EQ(FolderEntries(folder), before) << context << ": nothing may change";
          }
        } else if (f.kind != FileFault::Kind::kStopDead) {
          // A failure start-up may pass over comes after its work is done.
          EXPECT_EQ(DataSetOf(folder), ExpectedSet(folder, save.givesNewSet)) << context;
          ExpectOnlyDataFiles(folder, context + ", a failure passed over");
        }
        ExpectStartAndPlayOpen(folder, context);
        EXPECT_EQ(DataSetOf(folder), ExpectedSet(folder, save.givesNewSet)) << context;
        ExpectOnlyDataFiles(folder, context);
      }
    }
  }
}

TEST(StartUpFaultTest, AReadErrorOnTheRecordOrANewFileIsNeverTakenForATornSave) {
  struct Case {
    FileFault fault;
    std::string message;
  };
  using Kind = FileFault::Kind;
  const Case cases[] = {
      {{Kind::kFail, 1, EIO, "lstat", kSaveRecordFile}, CannotOpenText(kSaveRecordFile)},
      {{Kind::kFail, 1, EIO, "open", kSaveRecordFile}, CannotOpenText(kSaveRecordFile)},
      {{Kind::kFail, 1, EIO, "read", kSaveRecordFile}, CannotOpenText(kSaveRecordFile)},
      {{Kind::kFail, 1, EIO, "lstat", "Moza_AD.dat.tmp"}, CannotOpenText("Moza_AD.dat.tmp")},
      {{Kind::kFail, 1, EIO, "open", kBoardsFile}, CannotWriteText(kBoardsFile)},
      {{Kind::kFail, 1, EIO, "write", kBoardsFile}, CannotWriteText(kBoardsFile)},
      {{Kind::kFail, 1, EIO, "unlink", kSaveRecordFile}, CannotWriteText(kSaveRecordFile)},
  };
  for (const Case& c : cases) {
    const std::string context = c.fault.call + " " + c.fault.file;
    TestFolder folder;
    WriteHalfDoneSave(folder, kHalfDoneSaves[0]);
    EXPECT_EQ(StartWithFaults(folder, {c.fault}), c.message) << context;
    // The new boards are never thrown away: they are still beside the old ones, or in place.
    EXPECT_TRUE(folder.read(std::string(kBoardsFile) + kNewFileSuffix) == kNewBoards ||
                folder.read(kBoardsFile) == kNewBoards)
        << context;
    EXPECT_TRUE(folder.exists(kSaveRecordFile)) << context;
  }
}

// A read cut short by a signal (EINTR) is made again: the record is read whole and the save
// finished, and the data files load as they stand.
TEST(StartUpFaultTest, AReadCutShortByASignalIsMadeAgain) {
  using Kind = FileFault::Kind;
  const FileFault faults[] = {
      {Kind::kFail, 1, EINTR, "read", kSaveRecordFile},
      {Kind::kFail, 1, EINTR, "read", kStageTableFile},
      {Kind::kFail, 1, EINTR, "read", kBuiltinPicturesFile},
  };
  for (const FileFault& fault : faults) {
    const std::string context = "EINTR on the read of " + fault.file;
    TestFolder folder;
    WriteHalfDoneSave(folder, kHalfDoneSaves[1]);
    GameRun run(folder);
    run.files.arm({fault});
    try {
      Main(*run.game);
      run.host.clickControl(run.game->frmOpen.pctCStart);
    } catch (const ProgramEnded&) {
      ADD_FAILURE() << context << ": the start ended with "
                    << testing::PrintToString(run.host.messages.back().text);
      continue;
    }
    EXPECT_TRUE(run.game->frmAction.window.visible()) << context;
    EXPECT_EQ(DataSetOf(folder), ExpectedSet(folder, true)) << context;
    const std::vector<std::string>& calls = run.files.calls();
    EXPECT_GE(std::count(calls.begin(), calls.end(), "read " + fault.file), 2) << context;
  }
}

TEST(StartUpFaultTest, ARecordOfAnotherUserStopsStartUpUntilItCanBeRead) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to leave a record of another user";
  // The player owns the folder and the files; a run as root left the record, readable by root
  // alone.
  TestFolder folder;
  WriteHalfDoneSave(folder, kHalfDoneSaves[0]);
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    if (entry.path().filename() != kSaveRecordFile) {
      ASSERT_EQ(chown(entry.path().c_str(), kOtherUser, kOtherUser), 0);
    }
  }
  ASSERT_EQ(chown(folder.path().c_str(), kOtherUser, kOtherUser), 0);
  ASSERT_EQ(chmod((folder.path() + kSaveRecordFile).c_str(), 0600), 0);
  const auto before = FolderEntries(folder);

  const int status = RunAsOtherUser([&] {
    GameRun run(folder);
    try {
      Main(*run.game);
    } catch (const ProgramEnded&) {
      return run.host.messages.size() == 1 &&
                     run.host.messages[0].text == CannotOpenText(kSaveRecordFile)
                 ? 0
                 : 1;
    }
    return 2;
  });
  EXPECT_EQ(status, 0) << "1: another message, 2: the start went on";
  EXPECT_EQ(FolderEntries(folder), before);

  // A start that can read the record finishes the save.
  ExpectStartAndPlayOpen(folder, "a start that can read the record");
  EXPECT_EQ(DataSetOf(folder), ExpectedSet(folder, true));
  ExpectOnlyDataFiles(folder, "a start that can read the record");
}

// --- things standing where a save writes -----------------------------------------------------

TEST(StartUpFaultTest, WhatStandsAtTheNameOfANewFileOrTheRecordIsClearedOrNamed) {
  struct Case {
    const char* name;
    std::string at;        // the name something stands at
    bool folderWithAFile;  // a folder holding a file; else an empty folder
    const char* record;    // nullptr: no record
    std::string message;   // empty: start-up clears the folder and goes on
  };
  const std::string newBoards = std::string(kBoardsFile) + kNewFileSuffix;
  const Case cases[] = {
      {"a folder holding a file at the record's name", kSaveRecordFile, true, nullptr,
       CannotWriteText(kSaveRecordFile)},
      {"a folder holding a file at a new file's name", newBoards, true, nullptr,
       CannotWriteText(newBoards)},
      {"a folder holding a file at the name of a new file that a whole record names", newBoards,
       true, "Mozarimu save\nMoza_AD.dat\nend\n", CannotOpenText(newBoards)},
      {"an empty folder at the name of a new file that a whole record names", newBoards, false,
       "Mozarimu save\nMoza_AD.dat\nend\n", CannotOpenText(newBoards)},
      {"an empty folder at the record's name", kSaveRecordFile, false, nullptr, ""},
      {"an empty folder at a new file's name", std::string(kStageTableFile) + kNewFileSuffix, false,
       nullptr, ""},
  };
  for (const Case& c : cases) {
    GameFixture f;
    std::filesystem::create_directory(f.folder.path() + c.at);
    if (c.folderWithAFile) f.folder.write(c.at + "/keep", "the player's");
    if (c.record != nullptr) f.folder.write(kSaveRecordFile, c.record);
    const DataSet old = DataSetOf(f.folder);
    if (!c.message.empty()) {
      const auto before = FolderEntries(f.folder);
      EXPECT_THROW(f.start(), ProgramEnded) << c.name;
      ASSERT_EQ(f.host.messages.size(), 1u) << c.name;
      EXPECT_EQ(f.host.messages[0].text, c.message) << c.name;
      EXPECT_EQ(FolderEntries(f.folder), before) << c.name;
      if (c.folderWithAFile) {
        EXPECT_EQ(f.folder.read(c.at + "/keep"), "the player's") << c.name;
      }
    } else {
      f.start();
      EXPECT_TRUE(f.host.messages.empty()) << c.name;
      EXPECT_FALSE(f.folder.exists(c.at)) << c.name;
    }
    EXPECT_EQ(DataSetOf(f.folder), old) << c.name;
  }
}

TEST(StartUpFaultTest, ARenameThatFailsAtStartUpEndsWithTheMessageAndALaterStartFinishes) {
  TestFolder folder;
  WriteHalfDoneSave(folder, kHalfDoneSaves[0]);
  // Something no save can write over stands at the boards file's name.
  folder.remove(kBoardsFile);
  std::filesystem::create_directory(folder.path() + kBoardsFile);
  folder.write(std::string(kBoardsFile) + "/keep", "");
  GameRun run(folder);
  EXPECT_THROW(Main(*run.game), ProgramEnded);
  ASSERT_EQ(run.host.messages.size(), 1u);
  EXPECT_EQ(run.host.messages[0].text, CannotWriteText(kBoardsFile));
  EXPECT_TRUE(folder.exists(kSaveRecordFile));
  EXPECT_EQ(folder.read(std::string(kBoardsFile) + kNewFileSuffix), kNewBoards);

  std::filesystem::remove_all(folder.path() + kBoardsFile);
  ExpectStartAndPlayOpen(folder, "once the way is clear");
  EXPECT_EQ(DataSetOf(folder), ExpectedSet(folder, true));
}

}  // namespace
}  // namespace moza
