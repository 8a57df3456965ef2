// Saves through a power cut. Each save of several data files runs on a file layer that knows what
// is durable, and at every moment of it, and of what follows, every folder that a cut may leave
// (under each model of the disk: changes in call order, in any order, and in any order with a
// rename in two halves) is started again. Each must open play with the whole set of files from
// before a save or after it: never a mix, never a start that stops.
//   - a cut after any call of the save;
//   - a kill at any call, then the next start and a second save, cut after any of their calls;
//   - a failed call at any call, then a cut at any later call, during the next start too;
//   - two failed calls, the first at a sync or removal around the record, then a cut as above.
// Also start-up finishing an earlier version's record, and a save that creates a data file.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "durable_disk.h"
#include "power_cut_files.h"
#include "save_cases.h"
#include "save_checks.h"
#include "store/data_file.h"
#include "store/file_commit.h"
#include "store/save_record.h"
#include "store/save_recovery.h"
#include "title/startup.h"

namespace moza {
namespace {

std::string Describe(const DiskFiles& folder) {
  std::string text;
  for (const auto& [name, bytes] : folder)
    text += "\n    " + name + ": " + ShortFingerprint(bytes);
  return text;
}

// What a start on a folder gives, kept short: a folder is started once for every test.
struct StartOutcome {
  std::string ended;       // why play did not open; empty when it did
  std::string filesKey;    // the data files after it, as a key of their names, sizes and hashes
  std::string filesShown;  // the same, for a failure's message
  std::string leftBehind;  // anything but data files
};

// A data file in the key of a set: its name, and its KeyOfBytes or "missing".
std::string KeyOfFile(const std::string& name, const std::string* keyOfBytes) {
  return name + " " + (keyOfBytes != nullptr ? *keyOfBytes : "missing") + "\n";
}

std::string KeyOf(const DataSet& set) {
  std::string key;
  for (const auto& [name, bytes] : set.files) {
    const std::string keyOfBytes = bytes.has_value() ? KeyOfBytes(*bytes) : "";
    key += KeyOfFile(name, bytes.has_value() ? &keyOfBytes : nullptr);
  }
  return key;
}

StartOutcome StartOn(const DiskFiles& disk) {
  TestFolder folder;
  for (const auto& [name, bytes] : disk)
    folder.write(name, bytes);
  StartOutcome outcome;
  {
    GameRun run(folder);
    try {
      Main(*run.game);
      run.host.clickControl(run.game->frmOpen.pctCStart);
      if (!run.host.messages.empty()) {
        outcome.ended = "a message: " + run.host.messages.back().text;
      } else if (!run.game->frmAction.window.visible()) {
        outcome.ended = "play did not open";
      }
    } catch (const ProgramEnded&) {
      outcome.ended =
          "the start ended: " + (run.host.messages.empty() ? "" : run.host.messages.back().text);
    }
  }
  const DataSet files = DataSetOf(folder);
  outcome.filesKey = KeyOf(files);
  outcome.filesShown = testing::PrintToString(files);
  outcome.leftBehind = LeftBehind(folder);
  return outcome;
}

// The folders started so far, by key, with what their start gave: shared by every test here,
// since a start depends on the folder alone and the saves' tests meet many of the same folders.
std::map<std::string, StartOutcome>& StartedFolders() {
  static std::map<std::string, StartOutcome> started;
  return started;
}

// The data files of a folder in which a whole record stands, as that record's save makes them,
// as a key of the set; nothing when no whole record stands there.
std::optional<std::string> KeyOfTheSetARecordNames(const DurableDisk& disk) {
  const std::string* record = disk.liveBytes(kSaveRecordFile);
  std::vector<RecordedFile> recorded;
  if (record == nullptr || !ParseSaveRecord(*record, recorded)) return std::nullopt;
  std::map<std::string, const std::string*> set;  // in name order, as a DataSet's
  for (const char* name : kDataFiles)
    set[name] = disk.liveKey(name);
  for (const RecordedFile& file : recorded) {
    if (const std::string* newFile = disk.liveKey(NewFileName(file.name))) set[file.name] = newFile;
  }
  std::string key;
  for (const auto& [name, bytes] : set)
    key += KeyOfFile(name, bytes);
  return key;
}

// Gathers the folders that a cut may leave at each moment of a run, and starts each of them once.
class CutChecker {
 public:
  // The folders a cut may leave now, under every model. A save whose record stands whole makes a
  // whole set too: a cut may leave a folder from which the next start finishes it.
  void gather(const DurableDisk& disk, const std::string& moment) {
    if (const std::optional<std::string> recorded = KeyOfTheSetARecordNames(disk)) {
      recordedSets_.insert(*recorded);
    }
    for (const CutModel model : kCutModels) {
      // No rename yet: the two halves leave what any order leaves.
      if (model == CutModel::kSplitRename && !disk.renameHalvesMatter()) continue;
      for (const DurableDisk::CutFolder& folder : disk.foldersAtCut(model)) {
        if (gathered_.count(folder.key) == 0) {
          gathered_.emplace(folder.key, Gathered{folder.copy(), moment, model});
        }
      }
    }
  }

  // Gathers at the moment `run` is at, and after every change `files` sees from now on.
  void gatherFromNowOn(PowerCutFiles& files, const GameRun& run, const std::string& phase) {
    gather(files.disk(), phase + ", before its first call");
    files.afterEachChange = [this, &run, phase](const DurableDisk& disk) {
      gather(disk, phase + ", after call " + std::to_string(run.files.callCount()) + " (" +
                       run.files.calls().back() + ")");
    };
  }

  // Starts every folder gathered since the last check: each must open play with one of the
  // `whole` sets, and leave nothing but data files.
  void check(const std::vector<DataSet>& whole, const std::string& scenario) {
    std::set<std::string> wholeKeys = recordedSets_;
    recordedSets_.clear();
    for (const DataSet& set : whole)
      wholeKeys.insert(KeyOf(set));
    std::map<std::string, StartOutcome>& started = StartedFolders();
    for (const auto& [key, gathered] : gathered_) {
      auto outcomeAt = started.find(key);
      if (outcomeAt == started.end()) {
        outcomeAt = started.emplace(key, StartOn(gathered.folder)).first;
        ++startedHere_;
      }
      const StartOutcome& outcome = outcomeAt->second;
      seen_.insert(key);
      ++checked_;
      const bool isWhole = wholeKeys.count(outcome.filesKey) != 0;
      if (outcome.ended.empty() && isWhole && outcome.leftBehind.empty()) continue;
      if (++failures_ > kFailuresShown) continue;
      ADD_FAILURE() << scenario << "; cut " << gathered.moment << ", " << NameOf(gathered.model)
                    << ":" << (outcome.ended.empty() ? "" : "\n  " + outcome.ended)
                    << (isWhole ? "" : "\n  a mix of files")
                    << (outcome.leftBehind.empty() ? "" : "\n  left behind: " + outcome.leftBehind)
                    << "\n  the folder:" << Describe(gathered.folder)
                    << "\n  after the start:" << outcome.filesShown;
    }
    gathered_.clear();
  }

  void expectNoFailures(int leastFolders) const {
    EXPECT_EQ(failures_, 0) << failures_ << " of " << checked_ << " folders a cut may leave failed";
    EXPECT_GE(static_cast<int>(seen_.size()), leastFolders) << "too few folders to show anything";
    std::cout << "    " << seen_.size() << " distinct folders a cut may leave, " << startedHere_
              << " of them started here\n";
  }

 private:
  static constexpr int kFailuresShown = 6;
  struct Gathered {
    DiskFiles folder;
    std::string moment;
    CutModel model;
  };
  std::map<std::string, Gathered> gathered_;  // by key, since the last check
  std::set<std::string> recordedSets_;        // the sets whole records named, since the last check
  std::set<std::string> seen_;                // the keys of every folder checked
  int startedHere_ = 0;                       // folders no test had started before
  int checked_ = 0;
  int failures_ = 0;
};

std::string CallAt(const SaveRun& clean, int step) {
  return "call " + std::to_string(step) + " (" + clean.calls[static_cast<std::size_t>(step - 1)] +
         ")";
}

class PowerCutTest : public testing::TestWithParam<SaveCase> {};

TEST_P(PowerCutTest, ACutAfterAnyCallOfTheSaveLeavesTheOldSetOrTheNew) {
  const SaveCase& save = GetParam();
  TestFolder folder;
  save.writeOldSet(folder);
  const DataSet oldSet = DataSetOf(folder);
  PowerCutFiles files(folder);
  CutChecker checker;
  {
    GameRun run(folder, files);
    Main(*run.game);
    save.play(run, [&] { checker.gatherFromNowOn(files, run, "the save"); });
    files.afterEachChange = nullptr;
    EXPECT_TRUE(ErrorMessages(run.host).empty());
  }
  checker.check({oldSet, DataSetOf(folder)}, "a cut during the save");
  checker.expectNoFailures(5);
}

TEST_P(PowerCutTest, AKillAtAnyCallThenACutDuringTheNextStartAndSave) {
  const SaveCase& save = GetParam();
  const SaveRun clean = RunWithoutFault(save);
  CutChecker checker;
  std::set<std::string> killedAt;  // what the model held at each kill so far
  for (int step = 1; step <= static_cast<int>(clean.calls.size()); ++step) {
    TestFolder folder;
    save.writeOldSet(folder);
    PowerCutFiles files(folder);
    {
      GameRun run(folder, files);
      Main(*run.game);
      try {
        save.play(run,
                  [&] { run.files.arm({FileFault::AtStep(FileFault::Kind::kStopDead, step)}); });
        ADD_FAILURE() << "no kill at " << CallAt(clean, step);
      } catch (const StoppedDead&) {
      }
      files.killed();
    }
    // A kill where the model holds what it held at an earlier one goes on the same way.
    if (!killedAt.insert(files.disk().fingerprint()).second) continue;
    const std::string scenario = "killed at " + CallAt(clean, step);
    {
      GameRun again(folder, files);
      checker.gatherFromNowOn(files, again, "the next start and save");
      try {
        Main(*again.game);
        save.saveAgain(again);
      } catch (const ProgramEnded&) {
        ADD_FAILURE() << scenario << ": the next start or save ended the game: "
                      << testing::PrintToString(ErrorMessages(again.host));
      }
      files.afterEachChange = nullptr;
      EXPECT_TRUE(ErrorMessages(again.host).empty()) << scenario;
    }
    checker.check({clean.oldSet, clean.newSet, DataSetOf(folder)}, scenario);
  }
  EXPECT_GT(killedAt.size(), 8u) << "the kills must leave the disk in many ways";
  checker.expectNoFailures(20);
}

// Plays the save from its old set with `faults` put into it; a save that passes them over goes
// on, and saves again. Then the next start. Every folder a cut may leave from the save's click on
// is checked. The calls of the run with the faults go to `calls` when given, and how many of them
// the save made (before the second one) to `saveCalls`.
void FailThenCut(const SaveCase& save, const SaveRun& clean, const std::vector<FileFault>& faults,
                 const std::string& scenario, CutChecker& checker,
                 std::vector<std::string>* calls = nullptr, std::size_t* saveCalls = nullptr) {
  TestFolder folder;
  save.writeOldSet(folder);
  PowerCutFiles files(folder);
  bool wentOn = false;
  {
    GameRun run(folder, files);
    Main(*run.game);
    try {
      save.play(run, [&] {
        run.files.arm(faults);
        checker.gatherFromNowOn(files, run, "the save, then a second one");
      });
      // The save passed the failure over: the game goes on, and saves again.
      wentOn = true;
      if (saveCalls != nullptr) *saveCalls = run.files.calls().size();
      save.saveAgain(run);
    } catch (const ProgramEnded&) {
      if (saveCalls != nullptr && !wentOn) *saveCalls = run.files.calls().size();
    }
    files.afterEachChange = nullptr;
    files.killed();  // the program has ended: its files are closed
    if (calls != nullptr) *calls = run.files.calls();
  }
  const DataSet afterTheRun = DataSetOf(folder);
  {
    GameRun next(folder, files);
    checker.gatherFromNowOn(files, next, "the next start");
    try {
      Main(*next.game);
    } catch (const ProgramEnded&) {
      ADD_FAILURE() << scenario << ": the next start ended the game: "
                    << testing::PrintToString(ErrorMessages(next.host));
    }
    files.afterEachChange = nullptr;
  }
  std::vector<DataSet> whole = {clean.oldSet, clean.newSet};
  if (wentOn) whole.push_back(afterTheRun);
  checker.check(whole, scenario);
}

TEST_P(PowerCutTest, AFailedCallThenACutAtAnyLaterCallOrDuringTheNextStart) {
  const SaveCase& save = GetParam();
  const SaveRun clean = RunWithoutFault(save);
  CutChecker checker;
  for (int step = 1; step <= static_cast<int>(clean.calls.size()); ++step) {
    FailThenCut(save, clean, {FileFault::AtStep(FileFault::Kind::kFail, step)},
                CallAt(clean, step) + " failed", checker);
  }
  checker.expectNoFailures(20);
}

// The syncs and removals around the record, where one failure leaves the save to the next start:
// a second failure after the first (a sync or removal of the save's own tidying, or one around
// the record of the second save) must not leave the disk where a cut mixes the files.
TEST_P(PowerCutTest, TwoFailedCallsAroundTheRecordThenACut) {
  const SaveCase& save = GetParam();
  const SaveRun clean = RunWithoutFault(save);
  const auto aroundTheRecord = [](const std::string& call) {
    return call == "fsync folder" || call == std::string("fsync ") + kSaveRecordFile ||
           call == std::string("unlink ") + kSaveRecordFile;
  };
  CutChecker checker;
  int pairs = 0;
  for (int first = 1; first <= static_cast<int>(clean.calls.size()); ++first) {
    if (!aroundTheRecord(clean.calls[static_cast<std::size_t>(first - 1)])) continue;
    const FileFault firstFault = FileFault::AtStep(FileFault::Kind::kFail, first);
    std::vector<std::string> calls;
    std::size_t saveCalls = 0;
    FailThenCut(save, clean, {firstFault}, CallAt(clean, first) + " failed", checker, &calls,
                &saveCalls);
    for (int second = first + 1; second <= static_cast<int>(calls.size()); ++second) {
      const std::string& call = calls[static_cast<std::size_t>(second - 1)];
      const bool ofTheSave = static_cast<std::size_t>(second) <= saveCalls &&
                             (call.starts_with("fsync ") || call.starts_with("unlink "));
      if (!ofTheSave && !aroundTheRecord(call)) continue;
      FailThenCut(save, clean, {firstFault, FileFault::AtStep(FileFault::Kind::kFail, second)},
                  CallAt(clean, first) + " and then call " + std::to_string(second) + " (" + call +
                      ") failed",
                  checker);
      ++pairs;
    }
  }
  EXPECT_GT(pairs, 10) << "too few pairs of failures to show anything";
  checker.expectNoFailures(20);
}

// A record of an earlier version of the game, which renamed its new files into place, names
// the files only: start-up finishes its save through a cut at any of its calls, whether none of
// the files or some were in place.
TEST(PowerCutStartUpTest, AnEarlierVersionsRecordIsFinishedThroughACut) {
  const std::string newTable = StageTableText(50, 2);
  const std::string newBoards = UniformRecordsText(3, 1);
  for (const bool tableInPlace : {false, true}) {
    TestFolder folder;
    folder.write(kBuiltinPicturesFile, UniformRecordsText(50, 0));
    folder.write(kStageTableFile, tableInPlace ? newTable : StageTableText(50, 0));
    if (!tableInPlace) folder.write(NewFileName(kStageTableFile), newTable);
    folder.write(kBoardsFile, "");
    folder.write(NewFileName(kBoardsFile), newBoards);
    folder.write(kSaveRecordFile, "Mozarimu save\nMoza_FD.dat\nMoza_AD.dat\nend\n");
    DataSet newSet = DataSetOf(folder);
    newSet.files[kStageTableFile] = newTable;
    newSet.files[kBoardsFile] = newBoards;
    PowerCutFiles files(folder);
    CutChecker checker;
    {
      GameRun run(folder, files);
      checker.gatherFromNowOn(files, run, "start-up");
      Main(*run.game);
      files.afterEachChange = nullptr;
      EXPECT_TRUE(run.host.messages.empty());
    }
    EXPECT_EQ(DataSetOf(folder), newSet);
    checker.check({newSet}, tableInPlace ? "the stage table in place" : "nothing in place");
    checker.expectNoFailures(3);
  }
}

// A save that makes a data file (the user pictures, at the first stage made) puts its name on
// disk before the record goes: a cut at any call leaves the old files or the new ones, once
// start-up has finished or undone what it finds.
TEST(PowerCutCommitTest, ASaveThatMakesADataFileLeavesTheOldFilesOrTheNew) {
  TestFolder folder;
  folder.write(kStageTableFile, StageTableText(50, 0));
  folder.write(kBuiltinPicturesFile, UniformRecordsText(50, 0));
  folder.write(kBoardsFile, "");
  const std::vector<NewDataFile> save = {{kStageTableFile, StageTableText(51, 0)},
                                         {kCustomPicturesFile, UniformRecordsText(2, 1)}};
  const auto dataFiles = [](const DiskFiles& all) {
    DiskFiles data;
    for (const char* name : kDataFiles) {
      if (all.count(name) != 0) data[name] = all.at(name);
    }
    return data;
  };
  PowerCutFiles files(folder);
  const DiskFiles oldFiles = dataFiles(files.disk().live());
  std::map<std::string, DiskFiles> cuts;  // by key
  files.afterEachChange = [&](const DurableDisk& disk) {
    for (const CutModel model : kCutModels) {
      for (const DurableDisk::CutFolder& cut : disk.foldersAtCut(model))
        cuts.emplace(cut.key, cut.copy());
    }
  };
  ASSERT_TRUE(CommitDataFiles(files, folder.path(), save).ok());
  files.afterEachChange = nullptr;
  const DiskFiles newFiles = dataFiles(files.disk().live());
  ASSERT_EQ(newFiles.count(kCustomPicturesFile), 1u);
  EXPECT_GT(cuts.size(), 5u);
  for (const auto& [key, cut] : cuts) {
    TestFolder after;
    for (const auto& [name, bytes] : cut)
      after.write(name, bytes);
    EXPECT_TRUE(FinishInterruptedSave(SystemFiles(), after.path()).ok()) << key;
    const DiskFiles left = dataFiles(PowerCutFiles(after).disk().live());
    EXPECT_TRUE(left == oldFiles || left == newFiles) << "a mix after a cut with\n" << key;
  }
}

INSTANTIATE_TEST_SUITE_P(Saves, PowerCutTest, testing::ValuesIn(Saves()), CaseName);

}  // namespace
}  // namespace moza
