// Start-up with a save left half done, under every error start-up can meet: each of its file
// calls failed in turn (EIO, EACCES) or cut as by a kill, a record of another user that cannot be
// read, and things at the names a save writes to that cannot be removed. Whatever happens, a
// later clean start must find the whole old set or the whole new one, and open play.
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
#include "title/startup.h"

namespace moza {
namespace {

const std::string kWholeRecord = "Mozarimu save\nMoza_FD.dat\nMoza_AD.dat\nend\n";

// Every file in the folder with its bytes (a folder there as "<folder>").
std::map<std::string, std::string> Snapshot(const TestFolder& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    const std::string name = entry.path().filename().string();
    files[name] = entry.is_directory() ? "<folder>" : folder.read(name);
  }
  return files;
}

// What a save of the stage table and the boards leaves when it is stopped somewhere, and the set
// that a clean start must make of it.
struct HalfDoneSave {
  const char* name;
  bool tableInPlace;   // the new stage table already renamed over the old one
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
  set[kStageTableFile] = newSet ? kNewTable : kOldTable;
  set[kBoardsFile] = newSet ? kNewBoards : kOldBoards;
  set[kCustomPicturesFile] = std::nullopt;
  return set;
}

// The messages start-up may end with: the file that could not be opened or written, named.
bool NamesAFileOfTheSave(const std::string& text) {
  for (const std::string& file : {std::string(kSaveRecordFile), std::string(kStageTableFile),
                                  std::string(kBoardsFile), std::string(kBuiltinPicturesFile),
                                  std::string(kCustomPicturesFile), std::string(kAnswerTextFile)}) {
    for (const std::string& name : {file, file + kNewFileSuffix}) {
      if (text == CannotOpenText(name) || text == CannotWriteText(name)) return true;
    }
  }
  return false;
}

// Runs start-up on the folder with `fault`; the message it ended with, if it ended.
std::optional<std::string> StartWithFault(const TestFolder& folder, CommitFault& fault) {
  GameRun run(folder);
  run.game->save.fault = fault;
  std::optional<std::string> ended;
  try {
    Main(*run.game);
  } catch (const ProgramEnded&) {
    EXPECT_EQ(run.host.exitStatus, kExitOnError);
    ended = run.host.messages.empty() ? "" : run.host.messages.back().text;
  } catch (const CommitStoppedDead&) {
  }
  fault = run.game->save.fault;
  return ended;
}

TEST(StartUpFaultTest, EveryStepFailedOrCutLeavesASaveThatALaterStartCompletes) {
  struct Fault {
    const char* name;
    CommitFault::Kind kind;
    int error;
  };
  const Fault faults[] = {{"EIO", CommitFault::Kind::kFail, EIO},
                          {"EACCES", CommitFault::Kind::kFail, EACCES},
                          {"a kill", CommitFault::Kind::kStopDead, 0}};
  for (const HalfDoneSave& save : kHalfDoneSaves) {
    // A start with no fault: the steps it takes, and where it first changes anything.
    CommitFault traced;
    traced.traceSteps = true;
    {
      TestFolder folder;
      WriteHalfDoneSave(folder, save);
      EXPECT_FALSE(StartWithFault(folder, traced).has_value()) << save.name;
      EXPECT_EQ(DataSetOf(folder), ExpectedSet(folder, save.givesNewSet)) << save.name;
      ExpectOnlyDataFiles(folder, save.name);
    }
    const std::vector<std::string>& trace = traced.trace;
    ASSERT_GE(trace.size(), 6u) << save.name;
    const auto firstChange = std::find_if(trace.begin(), trace.end(), [](const std::string& s) {
      return s.starts_with("rename") || s.starts_with("unlink") || s.starts_with("rmdir");
    });
    const int stepsBeforeAnyChange = static_cast<int>(firstChange - trace.begin());

    for (const Fault& f : faults) {
      for (int step = 1; step <= static_cast<int>(trace.size()); ++step) {
        const std::string context = std::string(save.name) + ", " + f.name + " at step " +
                                    std::to_string(step) + " (" + trace[step - 1] + ")";
        TestFolder folder;
        WriteHalfDoneSave(folder, save);
        const auto before = Snapshot(folder);
        CommitFault fault = CommitFault::At(f.kind, step, f.error);
        const std::optional<std::string> ended = StartWithFault(folder, fault);
        if (ended.has_value()) {
          EXPECT_TRUE(NamesAFileOfTheSave(*ended)) << context << ": " << *ended;
          if (step <= stepsBeforeAnyChange) {
            EXPECT_EQ(Snapshot(folder), before) << context << ": nothing may change";
          }
        } else if (f.kind == CommitFault::Kind::kFail) {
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
    const char* failedCall;  // the first step of the start that this names
    std::string message;
  };
  const Case cases[] = {
      {"lstat .Mozarimu.save", CannotOpenText(kSaveRecordFile)},
      {"open .Mozarimu.save", CannotOpenText(kSaveRecordFile)},
      {"read ", CannotOpenText(kSaveRecordFile)},
      {"lstat Moza_AD.dat.tmp", CannotOpenText("Moza_AD.dat.tmp")},
      {"rename Moza_AD.dat.tmp", CannotWriteText(kBoardsFile)},
      {"unlink .Mozarimu.save", CannotWriteText(kSaveRecordFile)},
  };
  const HalfDoneSave& save = kHalfDoneSaves[0];
  CommitFault traced;
  traced.traceSteps = true;
  {
    TestFolder folder;
    WriteHalfDoneSave(folder, save);
    StartWithFault(folder, traced);
  }
  for (const Case& c : cases) {
    const auto at = std::find(traced.trace.begin(), traced.trace.end(), c.failedCall);
    ASSERT_NE(at, traced.trace.end()) << c.failedCall;
    TestFolder folder;
    WriteHalfDoneSave(folder, save);
    CommitFault fault = CommitFault::At(CommitFault::Kind::kFail,
                                        static_cast<int>(at - traced.trace.begin()) + 1, EIO);
    EXPECT_EQ(StartWithFault(folder, fault), c.message) << c.failedCall;
    // The new boards are never thrown away: they are still beside the old ones, or in place.
    EXPECT_TRUE(folder.read(std::string(kBoardsFile) + kNewFileSuffix) == kNewBoards ||
                folder.read(kBoardsFile) == kNewBoards)
        << c.failedCall;
    EXPECT_TRUE(folder.exists(kSaveRecordFile)) << c.failedCall;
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
  const auto before = Snapshot(folder);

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
  EXPECT_EQ(Snapshot(folder), before);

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
  };
  const Case cases[] = {
      {"a folder holding a file at the record's name", kSaveRecordFile, true, nullptr},
      {"a folder holding a file at a new file's name", std::string(kBoardsFile) + kNewFileSuffix,
       true, nullptr},
      {"a folder holding a file at the name of a new file that a whole record names",
       std::string(kBoardsFile) + kNewFileSuffix, true, "Mozarimu save\nMoza_AD.dat\nend\n"},
      {"an empty folder at the record's name", kSaveRecordFile, false, nullptr},
      {"an empty folder at a new file's name", std::string(kStageTableFile) + kNewFileSuffix, false,
       nullptr},
  };
  for (const Case& c : cases) {
    GameFixture f;
    std::filesystem::create_directory(f.folder.path() + c.at);
    if (c.folderWithAFile) f.folder.write(c.at + "/keep", "the player's");
    if (c.record != nullptr) f.folder.write(kSaveRecordFile, c.record);
    const DataSet old = DataSetOf(f.folder);
    if (c.folderWithAFile) {
      EXPECT_THROW(f.start(), ProgramEnded) << c.name;
      ASSERT_EQ(f.host.messages.size(), 1u) << c.name;
      EXPECT_EQ(f.host.messages[0].text, CannotWriteText(c.at)) << c.name;
      EXPECT_EQ(f.folder.read(c.at + "/keep"), "the player's") << c.name;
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
  // Something the rename cannot replace stands at the boards file's name.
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
