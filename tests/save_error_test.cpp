// Saves under errors other than a kill: a call of the save that fails before or after the point
// of no return, a record the save cannot remove, a shared folder with the sticky bit, files of
// another user. The message names what failed, a save whose files are in place is not a failure,
// and the next start always has the whole old set or the whole new one.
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
#include "store/file_system.h"

namespace moza {
namespace {

// Enters play, marks a cell and leaves: the save of the stage table and the boards. The faults
// are put into that save.
void LeavePlayAfterAMark(GameFixture& f, const std::vector<FileFault>& faults) {
  Game& g = f.start();
  f.host.clickControl(g.frmOpen.pctCStart);
  f.files.arm(faults);
  const float x = static_cast<float>(kBoardLayout.left + kGridLeft + kCell / 2);
  const float y = static_cast<float>(kBoardLayout.top + kGridTop + kCell / 2);
  f.host.click(g.frmAction.window, x, y, kLeftButton);
  f.host.clickControl(g.frmAction.pctEnd);
}

// The errors the save tells apart: EIO stands for any failure, EINTR on a write is a write cut
// short by a signal, and EINVAL from a folder's fsync is a file system that cannot sync a folder.
TEST(SaveErrorTest, AFailureNamesWhatFailedAndASaveWhoseFilesAreInPlaceSucceeds) {
  using Kind = FileFault::Kind;
  struct Case {
    const char* name;
    FileFault fault;
    std::string message;  // empty: the save succeeds
    bool newSet;          // what the next start finds
  };
  const Case cases[] = {
      {"a new file cannot be written",
       {Kind::kFail, 1, EIO, "write", "Moza_AD.dat.tmp"},
       CannotWriteText(kBoardsFile),
       false},
      {"a new file cannot be synced",
       {Kind::kFail, 1, EIO, "fsync", "Moza_FD.dat.tmp"},
       CannotWriteText(kStageTableFile),
       false},
      // What an earlier run did must be on disk before the save adds to the folder; like every
      // sync that a record waits on, it names the record.
      {"the sync before anything is written",
       {Kind::kFail, 1, EIO, "fsync", "folder"},
       CannotWriteText(kSaveRecordFile),
       false},
      {"the sync before the record",
       {Kind::kFail, 2, EIO, "fsync", "folder"},
       CannotWriteText(kSaveRecordFile),
       false},
      {"the record cannot be created",
       {Kind::kFail, 1, EIO, "open", kSaveRecordFile},
       CannotWriteText(kSaveRecordFile),
       false},
      {"the record cannot be synced",
       {Kind::kFail, 1, EIO, "fsync", kSaveRecordFile},
       CannotWriteText(kSaveRecordFile),
       false},
      {"the sync after the record",
       {Kind::kFail, 3, EIO, "fsync", "folder"},
       CannotWriteText(kSaveRecordFile),
       false},
      {"the first data file cannot be written over",
       {Kind::kFail, 1, EIO, "write", kStageTableFile},
       CannotWriteText(kStageTableFile),
       true},
      {"the second data file cannot be opened to be written over",
       {Kind::kFail, 1, EIO, "open", kBoardsFile},
       CannotWriteText(kBoardsFile),
       true},
      {"a data file written over cannot be synced",
       {Kind::kFail, 1, EIO, "fsync", kBoardsFile},
       CannotWriteText(kBoardsFile),
       true},
      {"the record cannot be removed", {Kind::kFail, 1, EIO, "unlink", kSaveRecordFile}, "", true},
      {"a new file cannot be removed",
       {Kind::kFail, 1, EIO, "unlink", "Moza_FD.dat.tmp"},
       "",
       true},
      {"the sync after the record's removal", {Kind::kFail, 4, EIO, "fsync", "folder"}, "", true},
      {"a write cut short by a signal",
       {Kind::kFail, 1, EINTR, "write", "Moza_FD.dat.tmp"},
       "",
       true},
      {"a folder that cannot be synced",
       {Kind::kFailFromThenOn, 1, EINVAL, "fsync", "folder"},
       "",
       true},
  };
  GameFixture untouched;
  const DataSet oldSet = DataSetOf(untouched.folder);
  DataSet newSet;
  {
    GameFixture f;
    LeavePlayAfterAMark(f, {});
    newSet = DataSetOf(f.folder);
  }
  ASSERT_NE(oldSet, newSet);
  for (const Case& c : cases) {
    GameFixture f;
    if (c.message.empty()) {
      LeavePlayAfterAMark(f, {c.fault});
      EXPECT_TRUE(f.host.messages.empty()) << c.name;
      EXPECT_TRUE(f.game->frmOpen.window.visible()) << c.name << ": the title window is back";
      EXPECT_EQ(DataSetOf(f.folder), newSet) << c.name;
    } else {
      EXPECT_THROW(LeavePlayAfterAMark(f, {c.fault}), ProgramEnded) << c.name;
      ASSERT_EQ(f.host.messages.size(), 1u) << c.name;
      EXPECT_EQ(f.host.messages[0].text, c.message) << c.name;
    }
    ExpectStartAndPlayOpen(f.folder, c.name);
    EXPECT_EQ(DataSetOf(f.folder), c.newSet ? newSet : oldSet) << c.name;
    ExpectOnlyDataFiles(f.folder, c.name);
  }
}

// Two rounds of play in one run: the first save cannot remove its record, the second save gets
// `second`. The data files between the two saves go to `afterFirst`.
void TwoSavesTheFirstLeavingItsRecord(GameFixture& f, const std::vector<FileFault>& second,
                                      DataSet& afterFirst) {
  LeavePlayAfterAMark(f, {{FileFault::Kind::kFail, 1, EIO, "unlink", kSaveRecordFile}});
  ASSERT_TRUE(f.folder.exists(kSaveRecordFile));
  afterFirst = DataSetOf(f.folder);
  Game& g = *f.game;
  f.host.clickControl(g.frmOpen.pctCStart);
  f.files.arm(second);
  f.host.click(g.frmAction.window,
               static_cast<float>(kBoardLayout.left + kGridLeft + kCell * 3 / 2),
               static_cast<float>(kBoardLayout.top + kGridTop + kCell / 2), kLeftButton);
  f.host.clickControl(g.frmAction.pctEnd);
}

TEST(SaveErrorTest, ARecordASaveLeftBehindNeverFinishesTheNextSavesHalfWrittenFiles) {
  // The second save in full, for its calls and the files it makes.
  std::vector<std::string> calls;
  DataSet firstSave;
  DataSet secondSave;
  {
    GameFixture f;
    TwoSavesTheFirstLeavingItsRecord(f, {}, firstSave);
    calls = f.files.calls();
    secondSave = DataSetOf(f.folder);
    EXPECT_TRUE(f.host.messages.empty());
    ExpectOnlyDataFiles(f.folder, "after the second save");
  }
  const auto recordGone = std::find(calls.begin(), calls.end(), "unlink .Mozarimu.save");
  const auto firstNewFile = std::find(calls.begin(), calls.end(), "open Moza_FD.dat.tmp");
  ASSERT_NE(firstNewFile, calls.end());
  EXPECT_LT(recordGone, firstNewFile) << "the old record goes first";
  EXPECT_NE(std::find(recordGone, firstNewFile, std::string("fsync folder")), firstNewFile)
      << "and its removal is synced before any new file is written";

  // Cut amid the writing of the second save's boards: the first save's record must not put the
  // half-written file in place.
  GameFixture f;
  DataSet firstSaveAgain;
  try {
    TwoSavesTheFirstLeavingItsRecord(
        f, {{FileFault::Kind::kStopDead, 1, 0, "write", "Moza_AD.dat.tmp"}}, firstSaveAgain);
    ADD_FAILURE() << "the cut must stop the second save";
  } catch (const StoppedDead&) {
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
      const CommitResult result = CommitDataFiles(
          SystemFiles(), folder.path(), {{kStageTableFile, "1,1\r\n"}, {kBoardsFile, "0\r\n"}});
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
  LeavePlayAfterAMark(f, {});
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
