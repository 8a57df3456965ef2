// Saves under errors other than a kill: a call of the save that fails after the point of no
// return, a record the save cannot remove, a shared folder with the sticky bit, files of another
// user. The message names what failed, a save whose files are in place is not a failure, and the
// next start always has the whole old set or the whole new one.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "render/geometry.h"
#include "save_checks.h"
#include "store/data_file.h"
#include "store/file_commit.h"

namespace moza {
namespace {

// Enters play, marks a cell and leaves: the save of the stage table and the boards. The fault is
// put into that save.
void LeavePlayAfterAMark(GameFixture& f, const CommitFault& fault) {
  Game& g = f.start();
  f.host.clickControl(g.frmOpen.pctCStart);
  g.save.fault = fault;
  const float x = static_cast<float>(kBoardLayout.left + kGridLeft + kCell / 2);
  const float y = static_cast<float>(kBoardLayout.top + kGridTop + kCell / 2);
  f.host.click(g.frmAction.window, x, y, kLeftButton);
  f.host.clickControl(g.frmAction.pctEnd);
}

// The steps of one save of the stage table and the boards, as the save takes them.
std::vector<std::string> StepsOfLeavingPlay() {
  GameFixture f;
  CommitFault traced;
  traced.traceSteps = true;
  LeavePlayAfterAMark(f, traced);
  return f.game->save.fault.trace;
}

int StepOf(const std::vector<std::string>& steps, const std::string& call, int nth = 1) {
  int seen = 0;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (steps[i] == call && ++seen == nth) return static_cast<int>(i) + 1;
  }
  ADD_FAILURE() << "the save makes no call " << call;
  return 0;
}

TEST(SaveErrorTest, AFailureNamesWhatFailedAndASaveWhoseFilesAreInPlaceSucceeds) {
  const std::vector<std::string> steps = StepsOfLeavingPlay();
  struct Case {
    const char* name;
    std::string call;
    int nth;
    std::string message;  // empty: the save succeeds
    bool newSet;          // what the next start finds
  };
  const Case cases[] = {
      {"the record cannot be created", "open .Mozarimu.save", 1, CannotWriteText(kSaveRecordFile),
       false},
      {"the first rename", "rename Moza_FD.dat.tmp", 1, CannotWriteText(kStageTableFile), true},
      {"the second rename", "rename Moza_AD.dat.tmp", 1, CannotWriteText(kBoardsFile), true},
      {"the sync after the renames", "open folder", 3, "", true},
      {"the record cannot be removed", "unlink .Mozarimu.save", 1, "", true},
  };
  GameFixture untouched;
  const DataSet oldSet = DataSetOf(untouched.folder);
  DataSet newSet;
  {
    GameFixture f;
    LeavePlayAfterAMark(f, CommitFault{});
    newSet = DataSetOf(f.folder);
  }
  ASSERT_NE(oldSet, newSet);
  for (const Case& c : cases) {
    for (const int error : {EIO, EACCES, ENOSPC}) {
      const std::string context = std::string(c.name) + ", errno " + std::to_string(error);
      GameFixture f;
      const CommitFault fault =
          CommitFault::At(CommitFault::Kind::kFail, StepOf(steps, c.call, c.nth), error);
      if (c.message.empty()) {
        LeavePlayAfterAMark(f, fault);
        EXPECT_TRUE(f.host.messages.empty()) << context;
        EXPECT_TRUE(f.game->frmOpen.window.visible()) << context << ": the title window is back";
        EXPECT_EQ(DataSetOf(f.folder), newSet) << context;
      } else {
        EXPECT_THROW(LeavePlayAfterAMark(f, fault), ProgramEnded) << context;
        ASSERT_EQ(f.host.messages.size(), 1u) << context;
        EXPECT_EQ(f.host.messages[0].text, c.message) << context;
      }
      ExpectStartAndPlayOpen(f.folder, context);
      EXPECT_EQ(DataSetOf(f.folder), c.newSet ? newSet : oldSet) << context;
      ExpectOnlyDataFiles(f.folder, context);
    }
  }
}

// Two rounds of play in one run: the first save cannot remove its record, the second save gets
// `second`. The data files between the two saves go to `afterFirst`.
void TwoSavesTheFirstLeavingItsRecord(GameFixture& f, const CommitFault& second,
                                      DataSet& afterFirst) {
  const std::vector<std::string> steps = StepsOfLeavingPlay();
  LeavePlayAfterAMark(
      f, CommitFault::At(CommitFault::Kind::kFail, StepOf(steps, "unlink .Mozarimu.save"), EIO));
  ASSERT_TRUE(f.folder.exists(kSaveRecordFile));
  afterFirst = DataSetOf(f.folder);
  Game& g = *f.game;
  f.host.clickControl(g.frmOpen.pctCStart);
  g.save.fault = second;
  f.host.click(g.frmAction.window,
               static_cast<float>(kBoardLayout.left + kGridLeft + kCell * 3 / 2),
               static_cast<float>(kBoardLayout.top + kGridTop + kCell / 2), kLeftButton);
  f.host.clickControl(g.frmAction.pctEnd);
}

TEST(SaveErrorTest, ARecordASaveLeftBehindNeverFinishesTheNextSavesHalfWrittenFiles) {
  // The second save in full, for its steps and the files it makes.
  CommitFault traced;
  traced.traceSteps = true;
  std::vector<std::string> steps;
  DataSet firstSave;
  DataSet secondSave;
  {
    GameFixture f;
    TwoSavesTheFirstLeavingItsRecord(f, traced, firstSave);
    steps = f.game->save.fault.trace;
    secondSave = DataSetOf(f.folder);
    EXPECT_TRUE(f.host.messages.empty());
    ExpectOnlyDataFiles(f.folder, "after the second save");
  }
  ASSERT_EQ(steps.front(), "lstat .Mozarimu.save") << "the old record goes first";

  // Cut amid the writing of the second save's boards: the first save's record must not put the
  // half-written file in place.
  GameFixture f;
  const CommitFault cut =
      CommitFault::At(CommitFault::Kind::kStopDead, StepOf(steps, "open Moza_AD.dat.tmp") + 2);
  DataSet firstSaveAgain;
  try {
    TwoSavesTheFirstLeavingItsRecord(f, cut, firstSaveAgain);
    ADD_FAILURE() << "the cut must stop the second save";
  } catch (const CommitStoppedDead&) {
  }
  ExpectStartAndPlayOpen(f.folder, "after the second save was cut");
  ASSERT_NE(firstSave, secondSave);
  EXPECT_EQ(firstSaveAgain, firstSave);
  EXPECT_EQ(DataSetOf(f.folder), firstSave) << "the first save's record finished the second save";
  ExpectOnlyDataFiles(f.folder, "after the second save was cut");
}

// --- files and folders of other users ------------------------------------------------------

TEST(SaveErrorTest, InASharedFolderWithTheStickyBitOnlyFilesThePlayerMayReplaceAreSaved) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to make files of another user";
  struct Case {
    const char* name;
    mode_t folderMode;
    bool folderIsThePlayers;
    bool saved;
  };
  const Case cases[] = {
      {"a sticky folder of another user", 01777, false, false},
      {"a sticky folder of the player's", 01777, true, true},
      {"a folder of another user without the sticky bit", 0777, false, true},
  };
  for (const Case& c : cases) {
    TestFolder folder;
    folder.write(kStageTableFile, "1,0\r\n");
    folder.write(kBoardsFile, "");
    for (const char* name : {kStageTableFile, kBoardsFile})
      chmod((folder.path() + name).c_str(), 0666);  // root's files, that anyone may write
    chmod(folder.path().c_str(), c.folderMode);
    if (c.folderIsThePlayers) {
      ASSERT_EQ(chown(folder.path().c_str(), kOtherUser, kOtherUser), 0);
    }
    const std::string listing = folder.listing();
    const int status = RunAsOtherUser([&] {
      CommitFault fault;
      const CommitResult result = CommitDataFiles(
          folder.path(), {{kStageTableFile, "1,1\r\n"}, {kBoardsFile, "0\r\n"}}, fault);
      if (result.ok()) return 0;
      return result.failedFile == kStageTableFile &&
                     result.failure == CommitResult::Failure::kCannotWrite
                 ? 1
                 : 2;
    });
    if (c.saved) {
      EXPECT_EQ(status, 0) << c.name;
      EXPECT_EQ(folder.read(kStageTableFile), "1,1\r\n") << c.name;
    } else {
      EXPECT_EQ(status, 1) << c.name << ": the save must fail naming the stage table";
      EXPECT_EQ(folder.read(kStageTableFile), "1,0\r\n") << c.name;
      EXPECT_EQ(folder.read(kBoardsFile), "") << c.name;
    }
    EXPECT_EQ(folder.listing(), listing) << c.name << ": nothing is left behind";
  }
}

TEST(SaveErrorTest, AFileReplacedByAnotherUserKeepsItsOwner) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to replace a file of another user";
  GameFixture f;
  for (const char* name : {kStageTableFile, kBoardsFile}) {
    const std::string path = f.folder.path() + name;
    ASSERT_EQ(chown(path.c_str(), kOtherUser, kOtherUser), 0);
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  }
  LeavePlayAfterAMark(f, CommitFault{});
  EXPECT_NE(f.folder.read(kBoardsFile), "");
  for (const char* name : {kStageTableFile, kBoardsFile}) {
    struct stat info {};
    ASSERT_EQ(stat((f.folder.path() + name).c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, kOtherUser) << name;
    EXPECT_EQ(info.st_gid, kOtherUser) << name;
    EXPECT_EQ(info.st_mode & 07777, 0640u) << name;
  }
}

}  // namespace
}  // namespace moza
