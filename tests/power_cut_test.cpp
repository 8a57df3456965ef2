// Saves through a power cut. Each save of several data files runs on a file layer that knows what
// is durable, and at every moment of it, and of what follows, every folder that a cut may leave
// (under both models of the disk: changes in call order, and in any order) is started again.
// Each must open play with the whole set of files from before a save or after it: never a mix,
// never a start that stops.
//   - a cut after any call of the save;
//   - a kill at any call, then the next start and a second save, cut after any of their calls;
//   - a failed call at any call, then a cut at any later call, during the next start too.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "durable_disk.h"
#include "power_cut_files.h"
#include "save_cases.h"
#include "save_checks.h"
#include "store/data_file.h"
#include "store/file_commit.h"
#include "title/startup.h"

namespace moza {
namespace {

constexpr CutModel kModels[] = {CutModel::kOrdered, CutModel::kAnyOrder};

const char* NameOf(CutModel model) {
  return model == CutModel::kOrdered ? "in call order" : "in any order";
}

std::string Describe(const DiskFiles& folder) {
  std::string text;
  for (const auto& [name, bytes] : folder)
    text += "\n    " + name + ": " + ShortFingerprint(bytes);
  return text;
}

// What a start on a folder gives.
struct StartOutcome {
  std::string ended;       // why play did not open; empty when it did
  DataSet files;           // the data files after it
  std::string leftBehind;  // anything but data files
};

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
  outcome.files = DataSetOf(folder);
  outcome.leftBehind = LeftBehind(folder);
  return outcome;
}

// Gathers the folders that a cut may leave at each moment of a run, and starts each of them once.
class CutChecker {
 public:
  // The folders a cut may leave now, under both models.
  void gather(const DurableDisk& disk, const std::string& moment) {
    for (const CutModel model : kModels) {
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
    for (const auto& [key, gathered] : gathered_) {
      auto started = started_.find(key);
      if (started == started_.end())
        started = started_.emplace(key, StartOn(gathered.folder)).first;
      const StartOutcome& outcome = started->second;
      ++checked_;
      const bool isWhole = std::find(whole.begin(), whole.end(), outcome.files) != whole.end();
      if (outcome.ended.empty() && isWhole && outcome.leftBehind.empty()) continue;
      if (++failures_ > kFailuresShown) continue;
      ADD_FAILURE() << scenario << "; cut " << gathered.moment << ", " << NameOf(gathered.model)
                    << ":" << (outcome.ended.empty() ? "" : "\n  " + outcome.ended)
                    << (isWhole ? "" : "\n  a mix of files")
                    << (outcome.leftBehind.empty() ? "" : "\n  left behind: " + outcome.leftBehind)
                    << "\n  the folder:" << Describe(gathered.folder)
                    << "\n  after the start:" << testing::PrintToString(outcome.files);
    }
    gathered_.clear();
  }

  void expectNoFailures(int leastFolders) const {
    EXPECT_EQ(failures_, 0) << failures_ << " of " << checked_ << " folders a cut may leave failed";
    EXPECT_GE(static_cast<int>(started_.size()), leastFolders)
        << "too few folders to show anything";
  }

 private:
  static constexpr int kFailuresShown = 6;
  struct Gathered {
    DiskFiles folder;
    std::string moment;
    CutModel model;
  };
  std::map<std::string, Gathered> gathered_;     // by key, since the last check
  std::map<std::string, StartOutcome> started_;  // by key: each folder is started once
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

TEST_P(PowerCutTest, AFailedCallThenACutAtAnyLaterCallOrDuringTheNextStart) {
  const SaveCase& save = GetParam();
  const SaveRun clean = RunWithoutFault(save);
  CutChecker checker;
  for (int step = 1; step <= static_cast<int>(clean.calls.size()); ++step) {
    TestFolder folder;
    save.writeOldSet(folder);
    PowerCutFiles files(folder);
    const std::string scenario = CallAt(clean, step) + " failed";
    bool wentOn = false;
    {
      GameRun run(folder, files);
      Main(*run.game);
      try {
        save.play(run, [&] {
          run.files.arm({FileFault::AtStep(FileFault::Kind::kFail, step)});
          checker.gatherFromNowOn(files, run, "the save, then a second one");
        });
        // The save passed the failure over: the game goes on, and saves again.
        wentOn = true;
        save.saveAgain(run);
      } catch (const ProgramEnded&) {
      }
      files.afterEachChange = nullptr;
      files.killed();  // the program has ended: its files are closed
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
  checker.expectNoFailures(20);
}

INSTANTIATE_TEST_SUITE_P(Saves, PowerCutTest, testing::ValuesIn(Saves()), CaseName);

}  // namespace
}  // namespace moza
