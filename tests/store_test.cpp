// The stage table file and the grid files: reading, writing byte for byte, and files that are
// not as the game writes them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "store/data_file.h"
#include "store/grid_files.h"
#include "store/stage_table.h"

namespace moza {
namespace {

// One start-up load of the stage table: the file text, and the lastStageRow and playStage values
// it must produce.
struct StageTableCase {
  const char* name;
  std::string file;
  int lastStageRow;
  int playStage;  // after a load at start-up, when playStage was 0
};

// lastStageRow is the index of the last row read (rows minus one, or -1 for an empty file).
// playStage is the first row with cleared 0, counted from 1: 24 cleared rows give 25. It is the
// last stage when every row is cleared, so 73 of 73 gives 73, and it is 0 for an empty file. A
// cleared value of 2 counts as cleared here.
TEST(StageTableTest, LoadSetsLastRowAndFirstUnclearedStage) {
  const StageTableCase cases[] = {
      {"fresh 50 rows", StageTableText(50, 0), 49, 1},
      {"100 rows", StageTableText(100, 0), 99, 1},
      {"101 rows", StageTableText(101, 0), 100, 1},
      {"empty file", "", -1, 0},
      {"rows 0-23 cleared", StageTableText(50, 24), 49, 25},
      {"all 73 cleared", StageTableText(73, 73), 72, 73},
      {"cleared 2 counts as cleared", "1,2\r\n2,0\r\n", 1, 2},
      {"LF line ends", "1,1\n2,1\n3,0\n", 2, 3},
      {"no final line end", "1,1\r\n2,0", 1, 2},
  };
  for (const StageTableCase& c : cases) {
    GameFixture f;
    f.folder.write(kStageTableFile, c.file);
    Game& game = f.build();
    game.model.stageTable[60] = StageRow{61, 1, 0};  // left over from before: must be zeroed
    LoadStageTable(game);
    EXPECT_EQ(game.model.lastStageRow, c.lastStageRow) << c.name;
    EXPECT_EQ(game.model.playStage, c.playStage) << c.name;
    // Row 60 lies beyond the rows read only when lastStageRow is below 60; in the 73-, 100- and
    // 101-row cases the file itself writes it.
    if (c.lastStageRow < 60) {
      EXPECT_EQ(game.model.stageTable[60].stageNo, 0) << c.name;
      EXPECT_EQ(game.model.stageTable[60].cleared, 0) << c.name;
    }
    // None of these files is rejected, so no message box may appear.
    EXPECT_TRUE(f.host.messages.empty()) << c.name;
  }
}

// The numbers are read as signed values. Rows 0 to 99 are cleared by every load, but row 100
// changes only when the file has a 101st line.
TEST(StageTableTest, LoadReadsNumbersAndLeavesRow100AloneUnlessRead) {
  GameFixture f;
  f.folder.write(kStageTableFile, "1,1\r\n-7,12\r\n");
  Game& game = f.build();
  game.model.stageTable[100] = StageRow{9, 9, 0};
  LoadStageTable(game);
  EXPECT_EQ(game.model.stageTable[1].stageNo, -7);
  EXPECT_EQ(game.model.stageTable[1].cleared, 12);
  EXPECT_EQ(game.model.stageTable[100].stageNo, 9);
  // Row 99 was zeroed although the file had only two lines, while row 100 kept its 9.
  EXPECT_EQ(game.model.stageTable[99].stageNo, 0);

  f.folder.write(kStageTableFile, StageTableText(101, 101));
  LoadStageTable(game);
  EXPECT_EQ(game.model.stageTable[100].stageNo, 101);
  // With all 101 rows cleared, playStage is the last stage, 101.
  EXPECT_EQ(game.model.playStage, 101);
}

// Each load appends a space and one dot to the title window's caption.
TEST(StageTableTest, LoadAppendsOneLoadingDot) {
  GameFixture f;
  Game& game = f.build();
  game.frmOpen.window.setCaption("wait");
  LoadStageTable(game);
  EXPECT_EQ(game.frmOpen.window.caption(), "wait ・");
}

// Rows 0 to lastStageRow are written as "stageNo,cleared" with CR LF ends, in the same form
// StageTableText produces.
TEST(StageTableTest, WriteIsByteExactForRowsInUse) {
  GameFixture f;
  Game& game = f.build();
  LoadStageTable(game);
  game.model.stageTable[36].cleared = 1;
  WriteStageTableFile(game);
  std::string expected = StageTableText(50, 0);
  // Row 36 holds stage 37, so only that line changes; "37,0" appears only once in a 50-row table.
  expected.replace(expected.find("37,0"), 4, "37,1");
  EXPECT_EQ(f.folder.read(kStageTableFile), expected);
  EXPECT_EQ(f.folder.read(kStageTableFile).substr(0, 5), "1,0\r\n");

  // Rows beyond lastStageRow are not written, whatever they hold.
  game.model.stageTable[50] = StageRow{51, 1, 0};
  WriteStageTableFile(game);
  EXPECT_EQ(f.folder.read(kStageTableFile), expected);

  // Three user stages saved: 53 lines, the last three for stages 51 to 53.
  for (int i = 50; i <= 52; ++i)
    game.model.stageTable[i] = StageRow{Int16(i + 1), 0, 0};
  game.model.stageTable[51].cleared = 1;
  // Raising lastStageRow is what gets rows 50 to 52 written.
  game.model.lastStageRow = 52;
  WriteStageTableFile(game);
  EXPECT_EQ(f.folder.read(kStageTableFile), expected + "51,0\r\n52,1\r\n53,0\r\n");

  // With lastStageRow at -1 the file is written empty but stays in the folder.
  game.model.lastStageRow = -1;
  WriteStageTableFile(game);
  EXPECT_EQ(f.folder.read(kStageTableFile), "");
  // Only the three data files are listed, so the writes leave no extra file behind.
  EXPECT_EQ(f.folder.listing(), "Moza_AD.dat\nMoza_FD.dat\nMoza_PD.dat\n");
}

// Saving writes the table and then sets the medals from it. With rows 0 to 23 cleared only the
// first medal shows, and medals that were shown before are hidden again.
TEST(StageTableTest, SaveRederivesTheMedalsFromTheTable) {
  GameFixture f;
  Game& game = f.start();
  for (int i = 0; i < 4; ++i)
    game.frmOpen.pctBigS(i).setVisible(true);
  for (int i = 0; i < 24; ++i)
    game.model.stageTable[i].cleared = 1;
  SaveStageTable(game);
  EXPECT_TRUE(game.frmOpen.pctBigS(0).visible());
  EXPECT_FALSE(game.frmOpen.pctBigS(1).visible());
  EXPECT_FALSE(game.frmOpen.pctBigS(3).visible());
  EXPECT_EQ(f.folder.read(kStageTableFile), StageTableText(50, 24));
}

// A stage table file the loader must reject, with the 1-based line number the message must name.
struct BadFileCase {
  const char* name;
  std::string file;
  int badLine;
};

TEST(StageTableTest, FileNotAsWrittenEndsWithMessageNamingFileAndLine) {
  // A 101-row file loads, so the 102nd line is the first one rejected.
  std::string tooLong = StageTableText(102, 0);
  const BadFileCase cases[] = {
      {"102 lines", tooLong, 102},
      {"last line one number", "1,0\r\n2\r\n", 2},
      {"out of 16-bit range", "1,0\r\n2,40000\r\n", 2},
      {"not a number", "1,0\r\nabc,0\r\n", 2},
      {"blank line", "1,0\r\n\r\n3,0\r\n", 2},
      {"plus sign", "+1,0\r\n", 1},
  };
  for (const BadFileCase& c : cases) {
    GameFixture f;
    f.folder.write(kStageTableFile, c.file);
    Game& game = f.build();
    // The loader shows one critical box, then ends the program through the host, which throws
    // ProgramEnded.
    EXPECT_THROW(LoadStageTable(game), ProgramEnded) << c.name;
    ASSERT_EQ(f.host.messages.size(), 1u) << c.name;
    EXPECT_EQ(f.host.messages[0].style, MessageStyle::kCritical);
    EXPECT_EQ(f.host.messages[0].title, "モザリム - エラー");
    EXPECT_EQ(f.host.messages[0].text, "ファイル ［ Moza_FD.dat ］ の " +
                                           std::to_string(c.badLine) +
                                           " 行目が読めません。\r\r実行不可 ・ 終了します。")
        << c.name;
    EXPECT_EQ(f.folder.read(kStageTableFile), c.file) << c.name;  // nothing written
  }
}

// With a non-empty folder named like the temporary file, the write fails. The old file keeps its
// bytes, and a single box names the file.
TEST(DataFileTest, FailedWriteKeepsTheOldFileAndEndsWithAMessage) {
  GameFixture f;
  Game& game = f.build();
  LoadStageTable(game);
  game.model.stageTable[0].cleared = 1;
  // A folder entry in the way of the temporary file makes the write fail.
  std::filesystem::create_directory(f.folder.path() + "Moza_FD.dat.tmp");
  // A file inside makes the folder non-empty.
  f.folder.write("Moza_FD.dat.tmp/x", "x");
  EXPECT_THROW(WriteStageTableFile(game), ProgramEnded);
  EXPECT_EQ(f.folder.read(kStageTableFile), StageTableText(50, 0));
  ASSERT_EQ(f.host.messages.size(), 1u);
  EXPECT_EQ(f.host.messages[0].text,
            "ファイル ［ Moza_FD.dat ］ に書き込めません。\r\r実行不可 ・ 終了します。");
}

// A grid with a recognisable value in every cell and spare place.
Grid PatternGrid(int seed) {
  // Cells run through 0 to 3 by row, column and seed, so two seeds give different grids. The
  // column loop includes kGridColumns so that the spare column is filled too.
  Grid g{};
  for (int r = 0; r < kGridRows; ++r) {
    for (int c = 0; c <= kGridColumns; ++c)
      g[r][c] = static_cast<Int16>((r * 33 + c + seed) % 4);
  }
  g[3][32] = 5;     // a spare column value
  g[20][32] = -12;  // the spare cell
  return g;
}

TEST(GridFilesTest, RecordRoundTripsWithItsSpareValues) {
  GameFixture f;
  Game& game = f.build();
  game.model.playerBoards[0] = PatternGrid(1);
  game.model.playerBoards[1] = PatternGrid(2);
  WriteGridFile(game, kBoardsFile, game.model.playerBoards, 1);
  const std::string bytes = f.folder.read(kBoardsFile);
  // Each record is 661 lines: 20 rows of 32 cells plus a spare value each, then the spare cell.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 2 * 661);
  // Record 0's first cell is (0 + 0 + 1) % 4 = 1, and its second is (0 + 1 + 1) % 4 = 2.
  EXPECT_EQ(bytes.substr(0, 6), "1\r\n2\r\n");

  game.model.playerBoards[0] = Grid{};
  game.model.playerBoards[1] = Grid{};
  game.model.playerBoards[2] = PatternGrid(3);
  LoadBoards(game);
  EXPECT_EQ(game.model.playerBoards[0], PatternGrid(1));
  EXPECT_EQ(game.model.playerBoards[1], PatternGrid(2));
  EXPECT_EQ(game.model.playerBoards[2], PatternGrid(3));  // beyond the file: kept
  EXPECT_EQ(game.model.playerBoards[0][3][32], 5);

  WriteGridFile(game, kBoardsFile, game.model.playerBoards, 1);
  EXPECT_EQ(f.folder.read(kBoardsFile), bytes);
  // A last index of -1 writes an empty file.
  WriteGridFile(game, kBoardsFile, game.model.playerBoards, -1);
  EXPECT_EQ(f.folder.read(kBoardsFile), "");
}

// Values from 0 to 9 take one digit plus CR LF, so a record is 661 lines of 3 bytes.
TEST(GridFilesTest, OneDigitRecordIs661LinesOfThreeBytes) {
  GameFixture f;
  Game& game = f.build();
  game.model.builtinPictures[0][0][0] = 1;
  WriteGridFile(game, kBuiltinPicturesFile, game.model.builtinPictures, 0);
  std::string expected = "1\r\n";
  for (int i = 1; i < 661; ++i)
    expected += "0\r\n";
  EXPECT_EQ(f.folder.read(kBuiltinPicturesFile), expected);
}

// The cases show no dot below 20 boards, one dot at 20, and four at both 100 and 101, independent
// of how far the file runs past a multiple of 20.
TEST(GridFilesTest, LoadingDotsComeAtFixedRecords) {
  struct Case {
    const char* name;
    int boards;
    int dots;
  };
  const Case cases[] = {
      {"empty", 0, 0}, {"19", 19, 0}, {"20", 20, 1}, {"100", 100, 4}, {"101", 101, 4}};
  for (const Case& c : cases) {
    GameFixture f;
    f.folder.write(kBoardsFile, UniformRecordsText(c.boards, 2));
    Game& game = f.build();
    // The board just past the end of the file is marked, to show the load stops where the file
    // ends.
    if (c.boards <= 100) game.model.playerBoards[c.boards] = PatternGrid(7);
    game.frmOpen.window.setCaption("w");
    LoadBoards(game);
    std::string expected = "w";
    for (int i = 0; i < c.dots; ++i)
      expected += " ・";
    EXPECT_EQ(game.frmOpen.window.caption(), expected) << c.name;
    if (c.boards > 0) {
      // Every cell in the file is 2, so the last board read holds 2 at [5][5].
      EXPECT_EQ(game.model.playerBoards[c.boards - 1][5][5], 2) << c.name;
    }
    if (c.boards <= 100) {
      EXPECT_EQ(game.model.playerBoards[c.boards], PatternGrid(7)) << c.name;
    }
  }
}

// Exactly 50 records are read and any bytes after them are ignored; index 50 keeps its 0, and the
// load gives two dots.
TEST(GridFilesTest, BuiltinPicturesReadExactlyFiftyRecordsWithTwoDots) {
  GameFixture f;
  f.folder.write(kBuiltinPicturesFile, UniformRecordsText(50, 1) + "garbage after the 50th\r\n");
  Game& game = f.build();
  game.frmOpen.window.setCaption("w");
  LoadBuiltinPictures(game);
  EXPECT_EQ(game.frmOpen.window.caption(), "w ・ ・");
  EXPECT_EQ(game.model.builtinPictures[49][19][31], 1);
  EXPECT_EQ(game.model.builtinPictures[50][0][0], 0);  // the spare picture is never read
  EXPECT_TRUE(f.host.messages.empty());
}

// Custom pictures are read for rows 50 to lastStageRow, up to the number of records the file
// holds. makeStage is one past the count read but at most 50: 60 gives 11 read and 12, and 75 with
// 30 records gives 26 and 27. A missing file reads nothing and shows no box.
TEST(GridFilesTest, CustomPicturesFollowTheStageTable) {
  struct Case {
    const char* name;
    bool file;
    int lastStageRow;
    int records;  // in the file
    int read;
    int dots;
    int makeStage;
  };
  const Case cases[] = {
      {"no file", false, 75, 0, 0, 0, 1},     {"no user stage", true, 49, 3, 0, 0, 1},
      {"11 stages", true, 60, 11, 11, 0, 12}, {"26 stages", true, 75, 30, 26, 1, 27},
      {"all 50", true, 99, 50, 50, 2, 50},
  };
  for (const Case& c : cases) {
    GameFixture f;
    if (c.file) f.folder.write(kCustomPicturesFile, UniformRecordsText(c.records, 1));
    Game& game = f.build();
    game.model.lastStageRow = static_cast<Int16>(c.lastStageRow);
    game.frmOpen.window.setCaption("w");
    LoadCustomPictures(game);
    EXPECT_EQ(game.model.makeStage, c.makeStage) << c.name;
    int read = 0;
    for (const Grid& g : game.model.customPictures)
      read += g[0][0];
    EXPECT_EQ(read, c.read) << c.name;
    // The caption starts as "w", and each dot adds 4 bytes: a space and the 3-byte UTF-8 dot.
    EXPECT_EQ(game.frmOpen.window.caption().size(), 1 + 4 * static_cast<std::size_t>(c.dots))
        << c.name;
  }
}

// Boards are written from index 0 up to the row of the first uncleared stage, at most 100 records.
// So 30 cleared gives 31, and 53 of 53 rows cleared gives 54. lastStageRow is unchanged
// afterwards.
TEST(GridFilesTest, SaveBoardsWritesUpToTheFirstUnclearedStage) {
  struct Case {
    const char* name;
    int rows;
    int clearedRows;
    int records;
  };
  const Case cases[] = {
      {"stage 1 uncleared", 50, 0, 1},
      {"stages 1-30 cleared", 50, 30, 31},
      {"all 100 cleared", 100, 100, 100},
      {"53 rows all cleared: the row after them counts as uncleared", 53, 53, 54}};
  for (const Case& c : cases) {
    GameFixture f;
    f.folder.write(kStageTableFile, StageTableText(c.rows, c.clearedRows));
    Game& game = f.build();
    LoadStageTable(game);
    const Int16 before = game.model.lastStageRow;
    SaveBoards(game);
    // The boards are all zero, so each record is 661 lines of 3 bytes.
    EXPECT_EQ(f.folder.read(kBoardsFile).size(), static_cast<std::size_t>(c.records) * 661 * 3)
        << c.name;
    EXPECT_EQ(game.model.lastStageRow, before) << c.name;
  }
}

// The message names the 1-based line where reading failed, or the first missing line when a record
// is cut short. The file keeps its bytes and no file is created.
TEST(GridFilesTest, FileNotAsWrittenEndsWithMessageNamingFileAndLine) {
  struct Case {
    const char* name;
    const char* file;
    std::string bytes;
    int badLine;
  };
  std::string badValue = UniformRecordsText(1, 0);
  badValue.replace(3 * 99, 1, "x");  // line 100
  std::string tooBig = UniformRecordsText(1, 0);
  tooBig.replace(3 * 4, 1, "70000");  // line 5
  const Case cases[] = {
      {"boards cut inside a record", kBoardsFile, UniformRecordsText(2, 0).substr(0, 3 * 700), 701},
      {"boards beyond board 100", kBoardsFile, UniformRecordsText(102, 0), 101 * 661 + 1},
      {"boards with a bad value", kBoardsFile, badValue, 100},
      {"boards with a 17-bit value", kBoardsFile, tooBig, 5},
      {"built-in pictures short", kBuiltinPicturesFile, UniformRecordsText(49, 0), 49 * 661 + 1},
  };
  for (const Case& c : cases) {
    GameFixture f;
    f.folder.write(c.file, c.bytes);
    Game& game = f.build();
    const std::string listing = f.folder.listing();
    if (std::string(c.file) == kBoardsFile) {
      EXPECT_THROW(LoadBoards(game), ProgramEnded) << c.name;
    } else {
      EXPECT_THROW(LoadBuiltinPictures(game), ProgramEnded) << c.name;
    }
    ASSERT_EQ(f.host.messages.size(), 1u) << c.name;
    EXPECT_EQ(f.host.messages[0].text, std::string("ファイル ［ ") + c.file + " ］ の " +
                                           std::to_string(c.badLine) +
                                           " 行目が読めません。\r\r実行不可 ・ 終了します。")
        << c.name;
    EXPECT_EQ(f.folder.read(c.file), c.bytes) << c.name;
    // The listing is unchanged, so no temporary or new file is left.
    EXPECT_EQ(f.folder.listing(), listing) << c.name;
  }
}

// Reads a file from outside the test folder as raw bytes.
std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

TEST(ShippedDataTest, TheGameStartsFromTheShippedFilesAndReadsEveryPictureAsDrawn) {
  GameFixture f;
  for (const char* name : {kStageTableFile, kBuiltinPicturesFile, kBoardsFile}) {
    f.folder.write(name, ReadWholeFile(std::string(MOZA_SHIPPED_DIR) + name));
  }
  // The shipped table holds 50 uncleared stages, and the shipped boards file is empty.
  EXPECT_EQ(f.folder.read(kStageTableFile), StageTableText(50, 0));
  EXPECT_EQ(f.folder.read(kBoardsFile), "");
  Game& game = f.start();
  LoadBuiltinPictures(game);
  LoadBoards(game);
  ASSERT_TRUE(f.host.messages.empty());
  EXPECT_EQ(game.model.playStage, 1);

  std::vector<std::filesystem::path> sources;
  for (const auto& entry : std::filesystem::directory_iterator(MOZA_PICTURES_DIR)) {
    if (entry.path().extension() == ".txt") sources.push_back(entry.path());
  }
  // The sorted paths give the order of the 50 records.
  std::sort(sources.begin(), sources.end());
  ASSERT_EQ(sources.size(), 50u);
  for (std::size_t k = 0; k < sources.size(); ++k) {
    std::istringstream rows(ReadWholeFile(sources[k].string()));
    std::string row;
    // row.at throws on a row shorter than the grid, which fails the test.
    for (int r = 0; r < kGridRows && std::getline(rows, row); ++r) {
      for (int c = 0; c < kGridColumns; ++c) {
        ASSERT_EQ(game.model.builtinPictures[k][r][c], row.at(c) == '#' ? 1 : 0)
            << sources[k].filename() << " row " << r << " column " << c;
      }
      EXPECT_EQ(game.model.builtinPictures[k][r][kGridColumns], 0);
    }
    EXPECT_EQ(game.model.builtinPictures[k][kGridRows][kGridColumns], 0);
  }
}

}  // namespace
}  // namespace moza
