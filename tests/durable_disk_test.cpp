// The power-cut model itself: which folders a cut may leave after a few calls, under each model
// (a rename in two halves among them), and the file layer that feeds it from a real folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "durable_disk.h"
#include "power_cut_files.h"
#include "test_folder.h"

namespace moza {
namespace {

// Writes `bytes` to a new file at `name`, as one write per piece.
int Create(DurableDisk& disk, const std::string& name, const std::vector<std::string>& pieces) {
  // Opened with create set and truncate unset, so an existing file keeps its bytes; the number
  // returned is what callers hand to syncFile.
  const int file = disk.open(name, true, false);
  std::size_t offset = 0;
  // Each piece goes right after the last: {"12", "34"} writes "12" at 0 and "34" at 2, leaving
  // "1234".
  for (const std::string& piece : pieces) {
    disk.write(file, offset, piece);
    offset += piece.size();
  }
  return file;
}

// Two renames over old files, each in two halves: every mix of a source there or gone with a
// target old or new (both names then naming the new file).
std::set<DiskFiles> SplitTwoRenames() {
  std::set<DiskFiles> folders;
  // Two bits per name: bit 1 picks the target's bytes, and bit 2 whether the source name is gone.
  // With a = 1, "a.tmp" stays beside an "a" holding "new a". The 4 × 4 choices give 16 distinct
  // folders.
  for (int a = 0; a < 4; ++a) {
    for (int b = 0; b < 4; ++b) {
      DiskFiles folder;
      folder["a"] = (a & 1) != 0 ? "new a" : "old a";
      if ((a & 2) == 0) folder["a.tmp"] = "new a";
      folder["b"] = (b & 1) != 0 ? "new b" : "old b";
      if ((b & 2) == 0) folder["b.tmp"] = "new b";
      folders.insert(folder);
    }
  }
  return folders;
}

TEST(DurableDiskTest, ACutLeavesWhatEachModelAllows) {
  struct Case {
    const char* name;
    DiskFiles before;
    std::function<void(DurableDisk&)> calls;
    std::set<DiskFiles> ordered;
    std::set<DiskFiles> anyOrder;
    // With a rename in two halves; the same as in any order where nothing is renamed.
    std::optional<std::set<DiskFiles>> splitRename = std::nullopt;
  };
  // Each case starts from `before` as wholly durable and lists every folder a cut may leave
  // afterwards; a case without splitRename expects the any-order set there too.
  const Case cases[] = {
      {"a new file, nothing synced: not there, empty, or whole",
       {},
       [](DurableDisk& disk) {
         // Two writes, but no "12" among the folders: a file's unsynced bytes reach the disk all
         // together or not at all, after its creation in the ordered prefix.
         Create(disk, "a", {"12", "34"});
       },
       {{}, {{"a", ""}}, {{"a", "1234"}}},
       {{}, {{"a", ""}}, {{"a", "1234"}}}},
      {"a synced file whose name is not: there whole, or not at all",
       {},
       [](DurableDisk& disk) {
         // The sync makes the bytes durable, so the entry, if it reached the disk, never holds an
         // empty file.
         disk.syncFile(Create(disk, "a", {"12", "34"}));
       },
       {{}, {{"a", "1234"}}},
       {{}, {{"a", "1234"}}}},
      {"a synced folder whose file is not: the file is there, empty or whole",
       {},
       [](DurableDisk& disk) {
         Create(disk, "a", {"1234"});
         // Only the entry is durable, so the name always stays, holding nothing or all of the new
         // bytes.
         disk.syncFolder();
       },
       {{{"a", ""}}, {{"a", "1234"}}},
       {{{"a", ""}}, {{"a", "1234"}}}},
      {"everything synced: one folder",
       {{"old", "x"}},
       [](DurableDisk& disk) {
         disk.syncFile(Create(disk, "a", {"1234"}));
         // The file is synced first, then the unlink; the folder sync after both leaves nothing
         // pending.
         disk.unlink("old");
         disk.syncFolder();
       },
       {{{"a", "1234"}}},
       {{{"a", "1234"}}}},
      {"two renames: a prefix in order, any subset otherwise",
       {{"a", "old a"}, {"b", "old b"}, {"a.tmp", "new a"}, {"b.tmp", "new b"}},
       [](DurableDisk& disk) {
         // Ordered cuts give none, the first, or both renames: three folders. In any order "b" may
         // move without "a", a fourth. Split, each name's source and target go their own ways.
         disk.rename("a.tmp", "a");
         disk.rename("b.tmp", "b");
       },
       {{{"a", "old a"}, {"b", "old b"}, {"a.tmp", "new a"}, {"b.tmp", "new b"}},
        {{"a", "new a"}, {"b", "old b"}, {"b.tmp", "new b"}},
        {{"a", "new a"}, {"b", "new b"}}},
       {{{"a", "old a"}, {"b", "old b"}, {"a.tmp", "new a"}, {"b.tmp", "new b"}},
        {{"a", "new a"}, {"b", "old b"}, {"b.tmp", "new b"}},
        {{"a", "old a"}, {"b", "new b"}, {"a.tmp", "new a"}},
        {{"a", "new a"}, {"b", "new b"}}},
       // Each name on its own: the source there or gone, the target old or new.
       SplitTwoRenames()},
      {"a rename and a folder sync: the source's removal is on disk, the target's change not",
       {{"a", "old a"}, {"a.tmp", "new a"}},
       [](DurableDisk& disk) {
         disk.rename("a.tmp", "a");
         // The folder sync makes the source's removal durable; the target's pointing waits for a
         // sync of the moved file, so "a" may still hold "old a".
         disk.syncFolder();
       },
       {{{"a", "new a"}}},
       {{{"a", "new a"}}},
       std::set<DiskFiles>{{{"a", "old a"}}, {{"a", "new a"}}}},
      {"a rename then a sync of the moved file and of the folder: on disk whole",
       {{"a", "old a"}, {"a.tmp", "new a"}},
       [](DurableDisk& disk) {
         disk.rename("a.tmp", "a");
         // Opening "a" after the rename gives the moved file's number, so this sync makes the
         // target's pointing durable.
         disk.syncFile(disk.open("a", false, false));
         disk.syncFolder();
       },
       {{{"a", "new a"}}},
       {{{"a", "new a"}}},
       std::set<DiskFiles>{{{"a", "new a"}}}},
      {"a rename to a new name: nothing, an empty file or the file there",
       {{"a.tmp", "new"}},
       [](DurableDisk& disk) { disk.rename("a.tmp", "a"); },
       {{{"a.tmp", "new"}}, {{"a", "new"}}},
       {{{"a.tmp", "new"}}, {{"a", "new"}}},
       std::set<DiskFiles>{{{"a.tmp", "new"}},
                           {{"a.tmp", "new"}, {"a", ""}},
                           {{"a.tmp", "new"}, {"a", "new"}},
                           {},
                           {{"a", ""}},
                           {{"a", "new"}}}},
      {"a rename to a new name, the folder synced: the name holds an empty file or the file",
       {{"a.tmp", "new"}},
       [](DurableDisk& disk) {
         disk.rename("a.tmp", "a");
         // The synced folder has lost "a.tmp" and has an entry at "a", but without the moved
         // file's sync that entry may be empty.
         disk.syncFolder();
       },
       {{{"a", "new"}}},
       {{{"a", "new"}}},
       std::set<DiskFiles>{{{"a", ""}}, {{"a", "new"}}}},
      {"a removal after a rename is not undone by the moved file's sync",
       {{"a", "old a"}, {"a.tmp", "new a"}},
       [](DurableDisk& disk) {
         // The number is taken before the rename, since "a.tmp" is gone after it, and "a" too
         // after the unlink.
         const int moved = disk.open("a.tmp", false, false);
         disk.rename("a.tmp", "a");
         disk.unlink("a");
         disk.syncFolder();
         // The pointing of "a" becomes durable only after the removal of "a" was synced, and the
         // folder stays empty.
         disk.syncFile(moved);
       },
       {{}},
       {{}},
       std::set<DiskFiles>{{}}},
      {"a file truncated and written over: its old bytes or its new ones",
       {{"a", "old bytes"}},
       [](DurableDisk& disk) {
         // The truncate and the write make one bytes change, so "" alone never shows, nor "new
         // bytes", which the write alone would leave over the old bytes.
         const int file = disk.open("a", false, true);
         disk.write(file, 0, "new");
       },
       {{{"a", "old bytes"}}, {{"a", "new"}}},
       {{{"a", "old bytes"}}, {{"a", "new"}}}},
      {"a removal before a new file: in any order the file may come without the removal",
       {{"record", "r"}},
       [](DurableDisk& disk) {
         disk.unlink("record");
         // The bytes are synced and the entries are not. Ordered prefixes give three folders,
         // while any order also lets the new file appear with "record" still there.
         disk.syncFile(Create(disk, "a.tmp", {"new"}));
       },
       {{{"record", "r"}}, {}, {{"a.tmp", "new"}}},
       {{{"record", "r"}}, {}, {{"a.tmp", "new"}}, {{"record", "r"}, {"a.tmp", "new"}}}},
  };
  for (const Case& c : cases) {
    DurableDisk disk(c.before);
    c.calls(disk);
    EXPECT_EQ(disk.statesAtCut(CutModel::kOrdered), c.ordered) << c.name;
    EXPECT_EQ(disk.statesAtCut(CutModel::kAnyOrder), c.anyOrder) << c.name;
    EXPECT_EQ(disk.statesAtCut(CutModel::kSplitRename), c.splitRename.value_or(c.anyOrder))
        << c.name;
  }
}

TEST(DurableDiskTest, TooManyChangesToTryInAnyOrderAreRefusedNotGuessed) {
  DurableDisk disk;
  for (int i = 0; i < 17; ++i)
    disk.open("f" + std::to_string(i), true, false);
  // Ordered cuts are the prefixes of 17 pending creates, 0 through 17: 18 folders.
  EXPECT_EQ(disk.statesAtCut(CutModel::kOrdered).size(), 18u);
  // Any order would mean 2^17 subsets; the model throws rather than give a partial set.
  EXPECT_THROW(disk.statesAtCut(CutModel::kAnyOrder), std::length_error);
}

TEST(PowerCutFilesTest, FollowsTheRealFolderAndAKillClosesTheProgramsFiles) {
  TestFolder folder;
  folder.write("old", "old bytes");
  PowerCutFiles files(folder);
  // The counter tells how many changes the file layer passes on to the model.
  int changes = 0;
  files.afterEachChange = [&](const DurableDisk&) { ++changes; };

  const int fd = files.open(folder.path() + "new", O_WRONLY | O_CREAT | O_EXCL, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(files.write(fd, "new ", 4), 4);
  ASSERT_EQ(files.write(fd, "bytes", 5), 5);
  // This syncs the new file's bytes only; its name stays pending until the folder is synced.
  ASSERT_EQ(files.fsync(fd), 0);
  // The old file truncated and written over, not yet synced.
  const int old = files.open(folder.path() + "old", O_WRONLY | O_TRUNC, 0);
  ASSERT_GE(old, 0);
  ASSERT_EQ(files.write(old, "x", 1), 1);
  EXPECT_EQ(changes, 6);  // the creation, two writes, the sync, the truncate and the write
  EXPECT_EQ(files.disk().live(), (DiskFiles{{"old", "x"}, {"new", "new bytes"}}));
  EXPECT_EQ(folder.read("old"), "x");
  // Neither the new name nor the old file's bytes are on disk: any of them may be lost.
  EXPECT_EQ(files.disk().statesAtCut(CutModel::kAnyOrder),
            (std::set<DiskFiles>{{{"old", "old bytes"}},
                                 {{"old", "x"}},
                                 {{"old", "old bytes"}, {"new", "new bytes"}},
                                 {{"old", "x"}, {"new", "new bytes"}}}));

  // An fsync on the folder opened with O_DIRECTORY counts as the folder sync. With the old file's
  // sync after it, nothing is pending, and even the split model leaves one folder.
  const int dir = files.open(folder.path(), O_RDONLY | O_DIRECTORY, 0);
  ASSERT_GE(dir, 0);
  ASSERT_EQ(files.fsync(dir), 0);
  ASSERT_EQ(files.fsync(old), 0);
  EXPECT_EQ(files.disk().statesAtCut(CutModel::kSplitRename),
            (std::set<DiskFiles>{{{"old", "x"}, {"new", "new bytes"}}}));

  // After killed, fcntl with F_GETFD returning -1 shows that each descriptor is closed.
  files.killed();
  EXPECT_EQ(fcntl(fd, F_GETFD), -1) << "the file is still open after the kill";
  EXPECT_EQ(fcntl(dir, F_GETFD), -1) << "the folder is still open after the kill";
  EXPECT_EQ(fcntl(old, F_GETFD), -1) << "the old file is still open after the kill";
}

}  // namespace
}  // namespace moza
