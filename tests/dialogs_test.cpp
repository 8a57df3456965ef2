// The options dialog with its two shuffles, and the help window with its answer export.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/help_dialog.h"
#include "dialogs/options_dialog.h"
#include "game_fixture.h"
#include "platform/random.h"
#include "render/geometry.h"
#include "store/data_file.h"
#include "store/grid_files.h"
#include "surface_compare.h"

namespace moza {
namespace {

constexpr char kTitleCaptionText[] = "モザリム Ver.2.01 - Present by Sorairo.Q";
// The caption that the title window, and then the options dialog during a shuffle, show while
// files load. The caption test counts how many " ・" are added to it after it appears.
constexpr char kWaitCaptionText[] = "モザリム - 少し待ってね！";
constexpr char kOptionCaptionText[] = "モザリム - おぷしょん";
// A record holds 661 values: 20 rows of 33 (32 cells and a spare column), then the spare cell.
// This constant is one all-zero record, 661 × 3 = 1983 bytes.
constexpr std::size_t kRecordBytesOfZeros = 661 * 3;  // "0\r\n" per value

// --- pictures that tell themselves apart ---------------------------------------------------

// A picture whose cells spell `id` in binary along row 0 and fill the cell (19, 31); its spare
// column and spare cell carry `spare` and spare + 1, so a test sees whether they moved.
Grid NumberedPicture(int id, int spare) {
  Grid g{};
  // Bit b of the id goes to column b of row 0, so ids 0 to 255 fit. Id 5 (binary 101) sets columns
  // 0 and 2 and leaves column 1 empty.
  for (int bit = 0; bit < 8; ++bit)
    g[0][bit] = static_cast<Int16>((id >> bit) & 1);
  // This cell is set in every picture whatever the id, so no numbered picture is all empty.
  g[19][31] = 1;
  // The spare column is column kGridColumns, one past the last ordinary cell, and each row of it
  // gets `spare`.
  for (int r = 0; r < kGridRows; ++r)
    g[r][kGridColumns] = static_cast<Int16>(spare);
  g[kGridRows][kGridColumns] = static_cast<Int16>(spare + 1);
  return g;
}

// This reads back only the eight bits of row 0. A picture keeps its id wherever it moves, and the
// spare values that stay behind do not change it.
int PictureId(const Grid& g) {
  int id = 0;
  for (int bit = 0; bit < 8; ++bit)
    id |= g[0][bit] << bit;
  return id;
}

// Pictures 1..n, picture i at index i - 1 with spare values 100 + i.
std::vector<Grid> NumberedPictures(int n) {
  std::vector<Grid> pictures;
  for (int i = 1; i <= n; ++i)
    pictures.push_back(NumberedPicture(i, 100 + i));
  return pictures;
}

// The grids' records are joined in order, which is how the data files lay them out, so the result
// can be compared byte for byte with a file the game wrote.
std::string RecordsText(const std::vector<Grid>& grids) {
  std::string out;
  for (const Grid& g : grids)
    WriteGridRecord(out, g);
  return out;
}

// Reads the ids of the first `count` grids of an array, which is how the model holds its pictures;
// `count` must not exceed N.
template <std::size_t N>
std::vector<int> IdsOf(const std::array<Grid, N>& grids, int count) {
  std::vector<int> ids;
  for (int i = 0; i < count; ++i)
    ids.push_back(PictureId(grids[static_cast<std::size_t>(i)]));
  return ids;
}

// 1 to n in order, the ids of NumberedPictures(n) before any shuffle.
std::vector<int> Iota(int n) {
  std::vector<int> ids;
  for (int i = 1; i <= n; ++i)
    ids.push_back(i);
  return ids;
}

// The order a shuffle gives, worked out step by step from the same sequence: each step draws two
// stage numbers 2 + floor((highest - 1) * r) and exchanges the pictures at those numbers.
std::vector<int> ShuffledOrder(std::vector<int> order, RandomSequence& random, int steps,
                               int highest, int* idleSteps = nullptr) {
  for (int step = 0; step < steps; ++step) {
    // If r runs from 0 up to but not including 1, the numbers run from 2 to `highest`, so stage 1
    // and any stage above `highest` never move. For example, highest 49 and r 0.5 give 2 +
    // floor(24.0) = 26.
    const int a =
        2 + static_cast<int>(std::floor((highest - 1) * static_cast<double>(random.next())));
    const int b =
        2 + static_cast<int>(std::floor((highest - 1) * static_cast<double>(random.next())));
    // Equal draws exchange nothing, but both draws are still used up. Every step therefore moves
    // the sequence on by two, and `idleSteps` counts such steps so a test can show the case
    // happened.
    if (a == b) {
      if (idleSteps != nullptr) ++*idleSteps;
      continue;
    }
    // Stage numbers start at 1, so stage a sits at index a - 1.
    std::swap(order[static_cast<std::size_t>(a - 1)], order[static_cast<std::size_t>(b - 1)]);
  }
  return order;
}

// The stage table as pairs of stage number and cleared flag, rows 0 to 100.
std::vector<std::pair<int, int>> StageRows(const Model& m) {
  // Only the stage number and the cleared flag are kept; other fields of a StageRow play no part
  // in the comparisons.
  std::vector<std::pair<int, int>> rows;
  for (const StageRow& row : m.stageTable)
    rows.emplace_back(row.stageNo, row.cleared);
  return rows;
}

// --- the program folder ----------------------------------------------------------------------

struct FileState {
  std::string bytes;
  ino_t inode;  // a rewrite replaces the file, and with it the inode
  bool operator==(const FileState&) const = default;
};

// Each file the folder lists, one name per line, is mapped to its bytes and its inode. A
// comparison with an earlier state therefore also catches a file that was rewritten with the same
// bytes.
std::map<std::string, FileState> FolderState(const GameFixture& f) {
  std::map<std::string, FileState> state;
  std::istringstream names(f.folder.listing());
  std::string name;
  while (std::getline(names, name)) {
    struct stat info {};
    stat((f.folder.path() + name).c_str(), &info);
    state[name] = FileState{f.folder.read(name), info.st_ino};
  }
  return state;
}

// Splits on "\r\n" only. A last piece without one is kept with "<no line end>" added so a
// comparison fails visibly; "a\r\nb" gives "a" and "b<no line end>", and text that ends in "\r\n"
// gives no empty last line.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (from < text.size()) {
    const std::size_t end = text.find("\r\n", from);
    if (end == std::string::npos) {
      lines.push_back(text.substr(from) + "<no line end>");
      break;
    }
    lines.push_back(text.substr(from, end - from));
    from = end + 2;
  }
  return lines;
}

// --- driving the dialogs ---------------------------------------------------------------------

// Clicks the title window's Option button; `inside` runs while the dialog is shown.
void WithOptions(GameFixture& f, std::function<void()> inside) {
  // The script must be queued before the click. The click shows the dialog modally, and the host
  // runs the queued script while the dialog is up.
  f.host.modalScripts.push_back(std::move(inside));
  f.host.clickControl(f.game->frmOpen.pctCOption);
}

// Clicks the title window's Help button; `inside` runs while the help window is shown.
void WithHelp(GameFixture& f, std::function<void()> inside) {
  f.host.modalScripts.push_back(std::move(inside));
  f.host.clickControl(f.game->frmOpen.pctCHelp);
}

// The answer is queued first, so the message box that the click raises takes it instead of
// waiting.
void ClickButton(GameFixture& f, Control& button, MessageAnswer answer) {
  f.host.answers.push_back(answer);
  f.host.clickControl(button);
}

void PressAndRelease(GameFixture& f, Window& window, std::int16_t button, float x, float y) {
  f.host.press(window, button, x, y);
  f.host.release(window, button, x, y);
}

// The window must sit exactly at half the spare screen space on each axis, so a window the test
// moved fails.
bool IsCentred(const GameFixture& f, const Window& w) {
  return w.left() == (f.host.metrics.width - w.width()) / 2 &&
         w.top() == (f.host.metrics.height - w.height()) / 2;
}

// Each mismatch is tagged with the control's name, so a failure says which button or picture is
// out of place.
void ExpectPlaced(const Control& c, const Place& p) {
  EXPECT_EQ(c.left(), p.left) << c.name();
  EXPECT_EQ(c.top(), p.top) << c.name();
  EXPECT_EQ(c.width(), p.width) << c.name();
  EXPECT_EQ(c.height(), p.height) << c.name();
}

// ============================================================================================
// The options dialog
// ============================================================================================

TEST(OptionsDialogTest, OpensLaidOutPaintedAndCentredOverTheTitleWindow) {
  GameFixture f;
  Game& game = f.start();
  FrmOption& d = game.frmOption;
  const FrmOpen& open = game.frmOpen;
  // The dialog is loaded by the first Option click, not at start-up.
  EXPECT_FALSE(d.window.loaded);
  bool shown = false;
  WithOptions(f, [&] {
    shown = true;
    EXPECT_TRUE(d.window.visible());
    EXPECT_TRUE(d.window.loaded);
    EXPECT_TRUE(open.window.visible());
    EXPECT_EQ(d.window.caption(), kOptionCaptionText);
    EXPECT_EQ(d.window.scaleWidth(), 200);
    EXPECT_EQ(d.window.scaleHeight(), 150);
    // Scale width 200 plus 6 for the frame, at 15 per unit, gives 3090.
    EXPECT_FLOAT_EQ(d.window.width(), (200 + 6) * 15.f);  // the tool window's frame kept
    EXPECT_TRUE(IsCentred(f, d.window));
    ExpectPlaced(d.pctOpBack, {0, 0, 200, 150});
    ExpectPlaced(d.pctOpS1, {12, 12, 176, 34});
    ExpectPlaced(d.pctOpS2, {12, 58, 176, 34});
    ExpectPlaced(d.pctOpOk, {60, 104, 80, 34});
    EXPECT_TRUE(d.pctOpS1.visible());
    EXPECT_TRUE(d.pctOpS2.visible());
    EXPECT_TRUE(d.pctOpOk.visible());
    // Every face is cut from the title window's sheets. The background is the top-left 200 × 150
    // of pctOpback, and the buttons' normal faces are column 0 of pctOpBut at heights 0, 34 and
    // 68.
    EXPECT_EQ(d.pctOpBack.image, Crop(open.pctOpback.get(), 0, 0, 200, 150));
    EXPECT_EQ(d.pctOpS1.image, Crop(open.pctOpBut.get(), 0, 0, 176, 34));
    EXPECT_EQ(d.pctOpS2.image, Crop(open.pctOpBut.get(), 0, 34, 176, 34));
    EXPECT_EQ(d.pctOpOk.image, Crop(open.pctOpBut.get(), 0, 68, 80, 34));
    // Nothing was refreshed: the pictures show with the window.
    EXPECT_EQ(std::count_if(f.host.refreshed.begin(), f.host.refreshed.end(),
                            [](const std::string& s) { return s.starts_with("frmOption/"); }),
              0);
    // OK hides the dialog, and that ends the modal wait the click started.
    f.host.clickControl(d.pctOpOk);
    EXPECT_FALSE(d.window.visible());
  });
  EXPECT_TRUE(shown);
  EXPECT_TRUE(f.host.messages.empty());
  EXPECT_EQ(open.window.caption(), kTitleCaptionText);
  // The title window's buttons work again at once.
  f.host.clickControl(game.frmOpen.pctCHelp);
  EXPECT_TRUE(game.frmHelp.window.visible());
}

TEST(OptionsDialogTest, WaitCaptionCarriesTheLoadingDotsAndTheTitleCaptionIsBackBeforeShowing) {
  GameFixture f;
  f.folder.write(kStageTableFile, StageTableText(53, 0));
  f.folder.write(kBoardsFile, UniformRecordsText(40, 0));
  f.folder.write(kCustomPicturesFile, UniformRecordsText(3, 1));
  Game& game = f.start();
  // Only the captions set by the Option click are counted, not the ones from start-up.
  f.host.captions.clear();
  std::string captionWhileShown;
  WithOptions(f, [&] { captionWhileShown = game.frmOpen.window.caption(); });
  const std::string wait = std::string("frmOpen: ") + kWaitCaptionText;
  // Stage table, boards 20 and 40, built-in pictures 21 and 41; three user pictures add none.
  EXPECT_EQ(f.host.captions,
            (std::vector<std::string>{wait, wait + " ・", wait + " ・ ・", wait + " ・ ・ ・",
                                      wait + " ・ ・ ・ ・", wait + " ・ ・ ・ ・ ・",
                                      std::string("frmOpen: ") + kTitleCaptionText}));
  // The script runs once the dialog is shown, so the title caption is restored before that.
  EXPECT_EQ(captionWhileShown, kTitleCaptionText);
}

TEST(OptionsDialogTest, ReadsAllFourDataFilesAfreshAndWritesNone) {
  GameFixture f;
  Game& game = f.start();
  // The files change after start-up; memory holds something else.
  f.folder.write(kStageTableFile, StageTableText(53, 5));
  std::vector<Grid> boards(6, Grid{});
  boards[2][1][1] = Check;
  f.folder.write(kBoardsFile, RecordsText(boards));
  f.folder.write(kBuiltinPicturesFile, RecordsText(NumberedPictures(50)));
  f.folder.write(kCustomPicturesFile, RecordsText(NumberedPictures(3)));
  game.model.stageTable[60] = StageRow{61, 1, 0};
  game.model.makeStage = 40;
  // The snapshot is taken after the files change, so any write by the dialog shows up as a
  // difference.
  const auto before = FolderState(f);

  WithOptions(f, [&] { f.host.clickControl(game.frmOption.pctOpOk); });
  EXPECT_EQ(FolderState(f), before);
  // 53 rows give a last zero-based row of 52. The first uncleared stage of five cleared rows is 6,
  // which becomes playStage.
  EXPECT_EQ(game.model.lastStageRow, 52);
  EXPECT_EQ(game.model.playStage, 6);
  EXPECT_EQ(game.model.stageTable[52].stageNo, 53);
  EXPECT_EQ(game.model.stageTable[4].cleared, 1);
  // Row 60 lies past the file's 53 rows, so reading the table clears it in memory.
  EXPECT_EQ(game.model.stageTable[60].stageNo, 0);
  EXPECT_EQ(game.model.playerBoards[2][1][1], Check);
  EXPECT_EQ(IdsOf(game.model.builtinPictures, 50), Iota(50));
  EXPECT_EQ(IdsOf(game.model.customPictures, 3), Iota(3));
  // With three user pictures on file, makeStage becomes one more than their count.
  EXPECT_EQ(game.model.makeStage, 4);

  // OK and Option again: the same layout, faces and model; still nothing written.
  const Model& m = game.model;
  // These copies are taken after the first opening, so the second opening must reproduce the same
  // model from the same files.
  const auto builtin = m.builtinPictures;
  const auto boardsInMemory = m.playerBoards;
  const Surface s1 = game.frmOption.pctOpS1.image;
  WithOptions(f, [&] {
    EXPECT_EQ(game.frmOption.pctOpS1.image, s1);
    ExpectPlaced(game.frmOption.pctOpOk, kOptionOkLayout);
    f.host.clickControl(game.frmOption.pctOpOk);
  });
  EXPECT_EQ(m.builtinPictures, builtin);
  EXPECT_EQ(m.playerBoards, boardsInMemory);
  EXPECT_EQ(FolderState(f), before);
}

TEST(OptionsDialogTest, WithoutTheUserPicturesFileTheUserPicturesInMemoryStay) {
  GameFixture f;
  f.folder.write(kStageTableFile, StageTableText(53, 0));
  Game& game = f.start();
  // This picture and this makeStage stand only in memory; with no user pictures file, the opening
  // must leave both alone.
  game.model.customPictures[1] = NumberedPicture(9, 0);
  game.model.makeStage = 7;
  WithOptions(f, [&] {
    EXPECT_TRUE(game.frmOption.pctOpS1.visible());
    EXPECT_TRUE(game.frmOption.pctOpS2.visible());
  });
  EXPECT_EQ(PictureId(game.model.customPictures[1]), 9);
  EXPECT_EQ(game.model.makeStage, 7);
  EXPECT_EQ(game.model.lastStageRow, 52);
  EXPECT_FALSE(f.folder.exists(kCustomPicturesFile));
}

TEST(OptionsDialogTest, TheUserShuffleNeedsThreeUserStagesWhenTheDialogOpens) {
  struct Case {
    int rows;
    bool userFile;
    int shuffleOk;
  };
  // The user shuffle is allowed exactly when the table has at least 53 rows, that is at least
  // three user stages (rows - 50 ≥ 3), whether or not the user file exists.
  const Case cases[] = {{0, false, 0},  {50, false, 0}, {51, true, 0},  {52, true, 0},
                        {52, false, 0}, {53, true, 1},  {53, false, 1}, {100, true, 1},
                        {101, true, 1}, {100, false, 1}};
  for (const Case& c : cases) {
    const std::string name = std::to_string(c.rows) + (c.userFile ? " rows, file" : " rows");
    GameFixture f;
    f.folder.write(kStageTableFile, StageTableText(c.rows, 0));
    // The user file gets rows - 50 records, so 101 rows give 51 records.
    if (c.userFile) f.folder.write(kCustomPicturesFile, UniformRecordsText(c.rows - 50, 1));
    Game& game = f.start();
    // The flag is preset to the opposite result, so the check proves that the opening works it out
    // again.
    game.model.customShuffleOk = static_cast<Int16>(1 - c.shuffleOk);  // left from before
    const auto before = FolderState(f);
    WithOptions(f, [&] {
      EXPECT_EQ(game.model.customShuffleOk, c.shuffleOk) << name;
      // The answer No goes to the question box. The warning box takes no answer, and either way
      // nothing is shuffled.
      ClickButton(f, game.frmOption.pctOpS2, MessageAnswer::kNo);
    });
    ASSERT_EQ(f.host.messages.size(), 1u) << name;
    const ShownMessage& shown = f.host.messages[0];
    if (c.shuffleOk == 1) {
      EXPECT_EQ(shown.style, MessageStyle::kQuestion) << name;
      EXPECT_EQ(shown.title, "モザリム - シャッフル ５２～９９面") << name;
      EXPECT_EQ(shown.text, "５１面から再スタートになるよ。本当にいいのかな？") << name;
      // An empty queue shows the question box took the queued No.
      EXPECT_TRUE(f.host.answers.empty()) << name;
    } else {
      EXPECT_EQ(shown.style, MessageStyle::kExclamation) << name;
      EXPECT_EQ(shown.title, "モザリム - ちゅうい") << name;
      EXPECT_EQ(shown.text, "３面以上作らないとシャッフルできないよ。") << name;
      // The warning box reads no answer, so the queued one is still there and is dropped here.
      f.host.answers.clear();
    }
    EXPECT_EQ(FolderState(f), before) << name;
    EXPECT_EQ(game.frmOption.window.caption(), kOptionCaptionText) << name;
  }
}

TEST(OptionsDialogTest, OkHidesAndTheNextOpeningIsCentredAgain) {
  GameFixture f;
  Game& game = f.start();
  Window& w = game.frmOption.window;
  WithOptions(f, [&] {
    // Moved by its caption bar, then OK.
    w.setGeometry(10, 20, w.width(), w.height(), w.scaleWidth(), w.scaleHeight());
    f.host.clickControl(game.frmOption.pctOpOk);
  });
  EXPECT_FALSE(w.visible());
  // OK hides the dialog but keeps it loaded, and the title window is usable again.
  EXPECT_TRUE(w.loaded);
  EXPECT_TRUE(game.frmOpen.window.enabled());
  WithOptions(f, [&] {
    // Even a loaded dialog is centred afresh each time it opens.
    EXPECT_TRUE(IsCentred(f, w));
    EXPECT_EQ(w.scaleWidth(), 200);
    EXPECT_EQ(w.scaleHeight(), 150);
  });
}

TEST(OptionsDialogTest, ClosingByTheFrameUnloadsAndTheNextOpeningStartsFromTheDesign) {
  GameFixture f;
  f.folder.write(kStageTableFile, StageTableText(53, 0));
  f.folder.write(kCustomPicturesFile, UniformRecordsText(3, 1));
  Game& game = f.start();
  FrmOption& d = game.frmOption;
  WithOptions(f, [&] {
    // Whatever the dialog showed before, and the title window held by the modal mode.
    d.window.setCaption("something else");
    game.frmOpen.window.setEnabled(false);
    // The close is allowed, and it unloads the dialog instead of just hiding it.
    EXPECT_TRUE(f.host.requestClose(d.window));
  });
  EXPECT_FALSE(d.window.visible());
  EXPECT_FALSE(d.window.loaded);
  EXPECT_TRUE(game.frmOpen.window.enabled());
  EXPECT_EQ(game.frmOpen.window.caption(), kTitleCaptionText);
  WithOptions(f, [&] {
    // The next opening loads the dialog again from its design, so the caption set before the close
    // is gone.
    EXPECT_TRUE(d.window.loaded);
    EXPECT_EQ(d.window.caption(), kOptionCaptionText);
    EXPECT_TRUE(d.pctOpS1.visible());
    EXPECT_TRUE(d.pctOpS2.visible());
    EXPECT_EQ(d.pctOpS2.image, Crop(game.frmOpen.pctOpBut.get(), 0, 34, 176, 34));
    // The shuffle buttons work in the reloaded dialog.
    ClickButton(f, d.pctOpS2, MessageAnswer::kNo);
  });
  ASSERT_EQ(f.host.messages.size(), 1u);
  EXPECT_EQ(f.host.messages[0].style, MessageStyle::kQuestion);
}

TEST(DialogButtonsTest, AButtonHeldShowsItsPressedFaceUntilReleasedAndActsOnlyOnClick) {
  GameFixture f;
  Game& game = f.start();
  struct Case {
    Control* button;
    Face face;
    const char* refreshed;
  };
  const Case cases[] = {
      {&game.frmOption.pctOpS1, kShuffleBuiltinFace, "frmOption/pctOpS1"},
      {&game.frmOption.pctOpS2, kShuffleCustomFace, "frmOption/pctOpS2"},
      {&game.frmOption.pctOpOk, kOkFace, "frmOption/pctOpOk"},
      {&game.frmHelp.pctHeOk, kOkFace, "frmHelp/pctHeOk"},
  };
  const Surface& sheet = game.frmOpen.pctOpBut.get();
  auto pressEach = [&](Window& window) {
    for (const Case& c : cases) {
      if (&c.button->owner() != &window) continue;
      // A point 5 units inside the button's top-left corner, so the press lands on that button.
      const float x = static_cast<float>(c.button->left() + 5);
      const float y = static_cast<float>(c.button->top() + 5);
      // Right and middle presses show the pressed face, which is the same face at x 176 of the
      // sheet, and only that button is refreshed. The release puts back the face at x 0, and
      // neither press clicks.
      for (const std::int16_t button : {kRightButton, kMiddleButton}) {
        f.host.refreshed.clear();
        f.host.press(window, button, x, y);
        EXPECT_EQ(c.button->image, Crop(sheet, 176, c.face.y, c.face.width, c.face.height))
            << c.refreshed;
        EXPECT_EQ(f.host.refreshed, std::vector<std::string>{c.refreshed});
        f.host.release(window, button, x, y);
        EXPECT_EQ(c.button->image, Crop(sheet, 0, c.face.y, c.face.width, c.face.height))
            << c.refreshed;
      }
    }
    // Neither window was closed, and no shuffle question was raised, so none of these presses
    // acted.
    EXPECT_TRUE(window.visible());  // no press but the left one clicks
    EXPECT_TRUE(f.host.messages.empty());
  };
  WithOptions(f, [&] { pressEach(game.frmOption.window); });
  WithHelp(f, [&] { pressEach(game.frmHelp.window); });

  // A left press held on OK: pressed face, no action until the release.
  WithHelp(f, [&] {
    Control& ok = game.frmHelp.pctHeOk;
    // (510, 320) lies inside OK, which is placed at (500, 315) and is 80 × 34.
    f.host.press(game.frmHelp.window, kLeftButton, 510, 320);
    EXPECT_EQ(ok.image, Crop(sheet, 176, 68, 80, 34));
    EXPECT_TRUE(game.frmHelp.window.visible());
    // Only the release of a left press acts, so the window closes here and not on the press.
    f.host.release(game.frmHelp.window, kLeftButton, 510, 320);
    EXPECT_EQ(ok.image, Crop(sheet, 0, 68, 80, 34));
    EXPECT_FALSE(game.frmHelp.window.visible());
  });
}

// ============================================================================================
// Shuffling the built-in stages
// ============================================================================================

// A program folder where every one of 100 stages is cleared: numbered built-in and user
// pictures, and 100 boards with marks, stage 1's with spare values of its own.
struct EverythingCleared {
  EverythingCleared() {
    // StageTableText(100, 100) gives 100 rows, every one of them cleared.
    f.folder.write(kStageTableFile, StageTableText(100, 100));
    f.folder.write(kBuiltinPicturesFile, RecordsText(NumberedPictures(50)));
    f.folder.write(kCustomPicturesFile, RecordsText(NumberedPictures(50)));
    std::vector<Grid> boards(100, Grid{});
    for (Grid& b : boards) {
      // Marks on every board show which boards a shuffle empties and which it leaves.
      b[0][0] = Piece;
      b[5][7] = Question;
    }
    // Stage 1's spare values differ from the other boards', so the test can see that emptying
    // keeps them.
    boards[0][3][kGridColumns] = 7;
    boards[0][kGridRows][kGridColumns] = 9;
    f.folder.write(kBoardsFile, RecordsText(boards));
    f.start();
  }
  GameFixture f;
};

TEST(BuiltinShuffleTest, AnsweringNoChangesNothing) {
  EverythingCleared e;
  GameFixture& f = e.f;
  Game& game = *f.game;
  const auto files = FolderState(f);
  Model before;
  WithOptions(f, [&] {
    // The copy is taken inside the script, after the opening has read the files, so it is what the
    // shuffle starts from.
    before = game.model;
    f.host.captions.clear();
    ClickButton(f, game.frmOption.pctOpS1, MessageAnswer::kNo);
    EXPECT_TRUE(game.frmOption.window.visible());
  });
  ASSERT_EQ(f.host.messages.size(), 1u);
  EXPECT_EQ(f.host.messages[0].style, MessageStyle::kQuestion);
  EXPECT_EQ(f.host.messages[0].title, "モザリム - シャッフル ２～４９面");
  EXPECT_EQ(f.host.messages[0].text, "１面から再スタートになるよ。本当にいいのかな？");
  // Answering No shows no wait caption, so no file was touched.
  EXPECT_TRUE(f.host.captions.empty());
  EXPECT_EQ(FolderState(f), files);
  EXPECT_EQ(game.model.builtinPictures, before.builtinPictures);
  EXPECT_EQ(game.model.playerBoards, before.playerBoards);
  EXPECT_EQ(StageRows(game.model), StageRows(before));
  for (int i = 0; i < 4; ++i)
    EXPECT_TRUE(game.frmOpen.pctBigS(i).visible()) << i;
  // Nothing was drawn from the generator.
  RandomSequence fresh;
  EXPECT_EQ(game.random.next(), fresh.next());
}

TEST(BuiltinShuffleTest, ExchangesStagesTwoToFortyNineAndStartsAllProgressOver) {
  EverythingCleared e;
  GameFixture& f = e.f;
  Game& game = *f.game;
  const std::string userFile = f.folder.read(kCustomPicturesFile);
  Model before;
  WithOptions(f, [&] {
    before = game.model;
    f.host.captions.clear();
    ClickButton(f, game.frmOption.pctOpS1, MessageAnswer::kYes);
    EXPECT_TRUE(game.frmOption.window.visible());  // the dialog stays open
  });
  const Model& m = game.model;
  RandomSequence oracle;
  int idleSteps = 0;
  // 51 steps with highest 49 exchange stages 2 to 49 only, so pictures 1 and 50 keep their places.
  const std::vector<int> order = ShuffledOrder(Iota(50), oracle, 51, 49, &idleSteps);
  // The order must hold at least one idle step, or the test would not cover the case of equal
  // draws.
  ASSERT_GT(idleSteps, 0) << "the sequence should hold a step whose draws are equal";
  ASSERT_NE(order, Iota(50));
  EXPECT_EQ(IdsOf(m.builtinPictures, 50), order);
  EXPECT_EQ(order.front(), 1);
  EXPECT_EQ(order.back(), 50);
  // 51 steps of two draws each, however many of them exchanged nothing.
  EXPECT_EQ(game.random.next(), oracle.next());

  // The spare values stay at their index; the file holds the new order.
  std::vector<Grid> expected;
  for (int i = 0; i < 50; ++i) {
    // The picture at index i has id order[i] but spare values 101 + i, its index's own. The
    // exchange moves the cells and leaves the spare column and spare cell where they were.
    Grid g = NumberedPicture(order[static_cast<std::size_t>(i)], 101 + i);
    EXPECT_EQ(m.builtinPictures[static_cast<std::size_t>(i)], g) << "stage " << i + 1;
    expected.push_back(g);
  }
  EXPECT_EQ(f.folder.read(kBuiltinPicturesFile), RecordsText(expected));

  // Every stage starts over, the user stages too, with their numbers kept.
  EXPECT_EQ(f.folder.read(kStageTableFile), StageTableText(100, 0));
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(m.stageTable[static_cast<std::size_t>(i)].cleared, 0) << i;
    EXPECT_EQ(m.stageTable[static_cast<std::size_t>(i)].stageNo, i + 1) << i;
  }
  for (int i = 0; i < 4; ++i)
    EXPECT_FALSE(game.frmOpen.pctBigS(i).visible()) << i;

  // The boards file holds stage 1's emptied board alone, its spare values kept.
  Grid board1{};
  board1[3][kGridColumns] = 7;
  board1[kGridRows][kGridColumns] = 9;
  std::string boardText;
  WriteGridRecord(boardText, board1);
  EXPECT_EQ(f.folder.read(kBoardsFile), boardText);
  for (int i = 0; i < 100; ++i) {
    const Grid& b = m.playerBoards[static_cast<std::size_t>(i)];
    // Boards of stages 1 to 50 are emptied in memory, while those of stages 51 to 100 keep their
    // marks.
    EXPECT_EQ(b[0][0], i < 50 ? Empty : Piece) << i;
    EXPECT_EQ(b[5][7], i < 50 ? Empty : Question) << i;
  }
  EXPECT_EQ(m.playerBoards[0][3][kGridColumns], 7);

  // The user stages and the current stages stay.
  EXPECT_EQ(f.folder.read(kCustomPicturesFile), userFile);
  EXPECT_EQ(m.customPictures, before.customPictures);
  EXPECT_EQ(m.lastStageRow, before.lastStageRow);
  EXPECT_EQ(m.playStage, before.playStage);
  EXPECT_EQ(m.makeStage, before.makeStage);

  const std::string dialog = "frmOption: ";
  EXPECT_EQ(f.host.captions,
            (std::vector<std::string>{dialog + kWaitCaptionText, dialog + kOptionCaptionText}));
}

TEST(BuiltinShuffleTest, EveryRunDrawsTheSameSequenceAndItRunsOnWithinARun) {
  // Each pass starts a fresh game, so equal first orders show the generator starts from the same
  // state every run.
  std::vector<int> firstOfRun[2];
  for (std::vector<int>& first : firstOfRun) {
    GameFixture f;
    f.folder.write(kBuiltinPicturesFile, RecordsText(NumberedPictures(50)));
    Game& game = f.start();
    std::vector<int> second;
    WithOptions(f, [&] {
      ClickButton(f, game.frmOption.pctOpS1, MessageAnswer::kYes);
      first = IdsOf(game.model.builtinPictures, 50);
      // A second Yes in the same opening goes on from where the first shuffle left the generator,
      // so it is not the first order again.
      ClickButton(f, game.frmOption.pctOpS1, MessageAnswer::kYes);
      second = IdsOf(game.model.builtinPictures, 50);
    });
    RandomSequence oracle;
    const std::vector<int> once = ShuffledOrder(Iota(50), oracle, 51, 49);
    EXPECT_EQ(first, once);
    EXPECT_EQ(second, ShuffledOrder(once, oracle, 51, 49));
    EXPECT_NE(second, once);
    const std::vector<Grid> inMemory(game.model.builtinPictures.begin(),
                                     game.model.builtinPictures.begin() + 50);
    EXPECT_EQ(f.folder.read(kBuiltinPicturesFile), RecordsText(inMemory));
  }
  EXPECT_EQ(firstOfRun[0], firstOfRun[1]);
}

TEST(BuiltinShuffleTest, UserRowsKeepTheirNumbersAndTheTableItsLength) {
  GameFixture f;
  // The table has 53 rows with 52 of them cleared, so the user rows 51 and 52 are cleared before
  // the shuffle.
  f.folder.write(kStageTableFile, StageTableText(53, 52));
  f.folder.write(kCustomPicturesFile, RecordsText(NumberedPictures(3)));
  Game& game = f.start();
  WithOptions(f, [&] { ClickButton(f, game.frmOption.pctOpS1, MessageAnswer::kYes); });
  const std::vector<std::string> lines = SplitLines(f.folder.read(kStageTableFile));
  ASSERT_EQ(lines.size(), 53u);
  // The user rows keep their stage numbers, but their cleared flags are reset to 0.
  EXPECT_EQ(lines[50], "51,0");
  EXPECT_EQ(lines[52], "53,0");
  EXPECT_EQ(game.model.lastStageRow, 52);
  EXPECT_EQ(f.folder.read(kCustomPicturesFile), RecordsText(NumberedPictures(3)));
  // The boards file holds one all-zero record, stage 1's emptied board.
  EXPECT_EQ(f.folder.read(kBoardsFile).size(), kRecordBytesOfZeros);
}

// ============================================================================================
// Shuffling the user stages
// ============================================================================================

// A folder with `userStages` numbered user pictures, the built-in stages cleared and the user
// stages up to `clearedRows` too, and boards for stage 1 up to the first uncleared one.
void WriteUserStages(GameFixture& f, int userStages, int clearedRows) {
  const int rows = 50 + userStages;
  f.folder.write(kStageTableFile, StageTableText(rows, clearedRows));
  // At most 51 records are written, since 101 rows are the most the tests use.
  f.folder.write(kCustomPicturesFile, RecordsText(NumberedPictures(std::min(userStages, 51))));
  // Boards are written for stages 1 up to the first uncleared one, and never more than the table
  // has rows.
  std::vector<Grid> boards(static_cast<std::size_t>(std::min(clearedRows + 1, rows)), Grid{});
  for (std::size_t i = 0; i < boards.size(); ++i) {
    boards[i][2][2] = Check;
    // Each board's spare column at row 3 carries its index, so a test can see whether boards
    // moved.
    boards[i][3][kGridColumns] = static_cast<Int16>(i);
  }
  f.folder.write(kBoardsFile, RecordsText(boards));
}

TEST(CustomShuffleTest, AnsweringNoChangesNothing) {
  GameFixture f;
  WriteUserStages(f, 10, 55);
  Game& game = f.start();
  const auto files = FolderState(f);
  Model before;
  WithOptions(f, [&] {
    before = game.model;
    f.host.captions.clear();
    ClickButton(f, game.frmOption.pctOpS2, MessageAnswer::kNo);
  });
  EXPECT_TRUE(f.host.captions.empty());
  EXPECT_EQ(FolderState(f), files);
  EXPECT_EQ(game.model.customPictures, before.customPictures);
  EXPECT_EQ(game.model.playerBoards, before.playerBoards);
  EXPECT_EQ(StageRows(game.model), StageRows(before));
  // With 55 rows cleared, pctBigS(0) and pctBigS(1) are shown, and answering No keeps them shown.
  EXPECT_TRUE(game.frmOpen.pctBigS(1).visible());
  EXPECT_TRUE(game.frmOpen.pctBigS(0).visible());
  RandomSequence fresh;
  EXPECT_EQ(game.random.next(), fresh.next());
}

TEST(CustomShuffleTest, WithThreeUserStagesOnlyStagesFiftyTwoAndFiftyThreeTradePlaces) {
  GameFixture f;
  WriteUserStages(f, 3, 50);
  Game& game = f.start();
  RandomSequence oracle;
  std::vector<int> order = Iota(3);
  std::set<std::vector<int>> seen;
  WithOptions(f, [&] {
    for (int round = 0; round < 6; ++round) {
      ClickButton(f, game.frmOption.pctOpS2, MessageAnswer::kYes);
      // Stage numbers here count within the user list, so highest 3 covers user stages 2 and 3
      // (stages 52 and 53), and user stage 1 stays. A round takes 3 steps, which is 6 draws.
      order = ShuffledOrder(order, oracle, 3, 3);
      EXPECT_EQ(IdsOf(game.model.customPictures, 3), order) << "round " << round;
      EXPECT_EQ(order[0], 1) << "round " << round;
      seen.insert(order);
    }
  });
  // Only two orders can come up, whatever the draws: the identity order and the one with pictures
  // 2 and 3 exchanged.
  EXPECT_EQ(seen, (std::set<std::vector<int>>{{1, 2, 3}, {1, 3, 2}}));
  EXPECT_EQ(game.random.next(), oracle.next());  // 2 x 3 draws a shuffle
}

TEST(CustomShuffleTest, WithAllFiftyUserStagesStagesFiftyOneAndHundredStay) {
  GameFixture f;
  WriteUserStages(f, 50, 80);
  Game& game = f.start();
  WithOptions(f, [&] { ClickButton(f, game.frmOption.pctOpS2, MessageAnswer::kYes); });
  RandomSequence oracle;
  // The user shuffle takes 50 steps where the built-in one takes 51. With highest 49, user
  // pictures 1 and 50 (stages 51 and 100) stay.
  const std::vector<int> order = ShuffledOrder(Iota(50), oracle, 50, 49);
  ASSERT_NE(order, Iota(50));
  EXPECT_EQ(IdsOf(game.model.customPictures, 50), order);
  EXPECT_EQ(order.front(), 1);
  EXPECT_EQ(order.back(), 50);
  EXPECT_EQ(game.random.next(), oracle.next());

  // The spare values stay at their index; the file holds the 50 pictures in the new order.
  std::vector<Grid> expected;
  for (int i = 0; i < 50; ++i)
    expected.push_back(NumberedPicture(order[static_cast<std::size_t>(i)], 101 + i));
  EXPECT_EQ(f.folder.read(kCustomPicturesFile), RecordsText(expected));
}

TEST(CustomShuffleTest, StartsTheUserStagesOverAndRewritesTheirFiles) {
  GameFixture f;
  WriteUserStages(f, 30, 60);  // stages 1 to 60 cleared
  Game& game = f.start();
  const std::string builtinFile = f.folder.read(kBuiltinPicturesFile);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(game.frmOpen.pctBigS(i).visible(), i < 2) << i;
  Model before;
  WithOptions(f, [&] {
    // This board lies past the 61 boards on file, so only memory holds it; the emptying must still
    // reach it.
    game.model.playerBoards[90][4][4] = Piece;  // a board past those on file
    game.model.playerBoards[90][kGridRows][kGridColumns] = 5;
    game.model.playerBoards[99][19][31] = Question;  // and stage 100's
    before = game.model;
    f.host.captions.clear();
    ClickButton(f, game.frmOption.pctOpS2, MessageAnswer::kYes);
    EXPECT_TRUE(game.frmOption.window.visible());
  });
  const Model& m = game.model;

  // The stage table: the built-in rows as they were, the user rows uncleared.
  EXPECT_EQ(
      f.folder.read(kStageTableFile), StageTableText(50, 50) + [] {
        std::string rows;
        for (int stage = 51; stage <= 80; ++stage)
          rows += std::to_string(stage) + ",0\r\n";
        return rows;
      }());
  for (int i = 0; i < 80; ++i)
    EXPECT_EQ(m.stageTable[static_cast<std::size_t>(i)].cleared, i < 50 ? 1 : 0) << i;
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(game.frmOpen.pctBigS(i).visible(), i < 2) << i;

  // The user pictures file: exactly 30 records in the new order.
  EXPECT_EQ(f.folder.read(kCustomPicturesFile).size(), RecordsText(NumberedPictures(30)).size());
  std::vector<Grid> shuffled(m.customPictures.begin(), m.customPictures.begin() + 30);
  EXPECT_EQ(f.folder.read(kCustomPicturesFile), RecordsText(shuffled));

  // The boards file: stages 1 to 50 as they stood in memory, whatever the progress.
  std::vector<Grid> first50(before.playerBoards.begin(), before.playerBoards.begin() + 50);
  EXPECT_EQ(f.folder.read(kBoardsFile), RecordsText(first50));
  for (int i = 0; i < 50; ++i)
    EXPECT_EQ(m.playerBoards[static_cast<std::size_t>(i)],
              before.playerBoards[static_cast<std::size_t>(i)])
        << i;
  // The boards of stages 51 to 100 are emptied in memory, their spare values kept.
  for (int i = 50; i < 100; ++i) {
    const Grid& b = m.playerBoards[static_cast<std::size_t>(i)];
    EXPECT_EQ(b[2][2], Empty) << i;
    // The user boards' spare column keeps the index WriteUserStages wrote, so emptying clears
    // cells only.
    EXPECT_EQ(b[3][kGridColumns], before.playerBoards[static_cast<std::size_t>(i)][3][kGridColumns])
        << i;
  }
  EXPECT_EQ(m.playerBoards[90][4][4], Empty);
  EXPECT_EQ(m.playerBoards[90][kGridRows][kGridColumns], 5);
  EXPECT_EQ(m.playerBoards[99][19][31], Empty);

  EXPECT_EQ(f.folder.read(kBuiltinPicturesFile), builtinFile);
  EXPECT_EQ(m.builtinPictures, before.builtinPictures);
  EXPECT_EQ(m.lastStageRow, before.lastStageRow);
  EXPECT_EQ(m.playStage, before.playStage);
  EXPECT_EQ(m.makeStage, before.makeStage);
  const std::string dialog = "frmOption: ";
  EXPECT_EQ(f.host.captions,
            (std::vector<std::string>{dialog + kWaitCaptionText, dialog + kOptionCaptionText}));
}

TEST(CustomShuffleTest, ATableOfHundredAndOneRowsKeepsEveryPictureIndexInside) {
  // 101 rows name one user stage more than there are: the spare picture carries it.
  GameFixture f;
  WriteUserStages(f, 51, 101);
  Game& game = f.start();
  WithOptions(f, [&] { ClickButton(f, game.frmOption.pctOpS2, MessageAnswer::kYes); });
  EXPECT_EQ(f.host.messages.size(), 1u);
  RandomSequence oracle;
  // With 51 user pictures and highest 49, user pictures 50 and 51 never move, so every index stays
  // inside the pictures held.
  const std::vector<int> order = ShuffledOrder(Iota(51), oracle, 51, 49);
  EXPECT_EQ(IdsOf(game.model.customPictures, 51), order);
  EXPECT_EQ(order[0], 1);
  EXPECT_EQ(order[49], 50);
  EXPECT_EQ(order[50], 51);
  EXPECT_EQ(game.random.next(), oracle.next());
  // 51 records of 661 values, one value per line.
  EXPECT_EQ(SplitLines(f.folder.read(kCustomPicturesFile)).size(), 51u * 661);
  EXPECT_EQ(SplitLines(f.folder.read(kStageTableFile)).size(), 101u);
  EXPECT_EQ(game.model.stageTable[100].cleared, 0);
  // The next opening reads back what the shuffle wrote.
  WithOptions(f, [] {});
  EXPECT_EQ(IdsOf(game.model.customPictures, 51), order);
}

// ============================================================================================
// The help window
// ============================================================================================

TEST(HelpWindowTest, OpensThePageAndItsOkButtonCentredOverTheTitleWindow) {
  GameFixture f;
  Game& game = f.start();
  FrmHelp& h = game.frmHelp;
  const FrmOpen& open = game.frmOpen;
  EXPECT_FALSE(h.window.loaded);
  const Model before = game.model;
  bool shown = false;
  f.host.captions.clear();
  WithHelp(f, [&] {
    shown = true;
    EXPECT_TRUE(h.window.visible());
    EXPECT_TRUE(h.window.loaded);
    EXPECT_TRUE(open.window.visible());
    EXPECT_EQ(h.window.caption(), "モザリム - へるぷ");
    EXPECT_EQ(h.window.scaleWidth(), 624);
    EXPECT_EQ(h.window.scaleHeight(), 444);
    EXPECT_TRUE(IsCentred(f, h.window));
    ExpectPlaced(h.pctHeBack, {0, 0, 624, 444});
    ExpectPlaced(h.pctHeOk, {500, 315, 80, 34});
    // The background is the title window's whole help picture, not a crop of it.
    EXPECT_EQ(h.pctHeBack.image, open.pctHeBack.get());
    EXPECT_EQ(h.pctHeOk.image, Crop(open.pctOpBut.get(), 0, 68, 80, 34));
    f.host.clickControl(h.pctHeOk);
    EXPECT_FALSE(h.window.visible());
  });
  EXPECT_TRUE(shown);
  EXPECT_TRUE(h.window.loaded);
  // Help sets no caption at all, unlike the options dialog.
  EXPECT_TRUE(f.host.captions.empty());  // the title caption is never touched
  EXPECT_TRUE(f.host.messages.empty());
  EXPECT_EQ(StageRows(game.model), StageRows(before));
  EXPECT_EQ(game.model.builtinPictures, before.builtinPictures);
  // The title window's buttons work again at once.
  WithOptions(f, [&] { EXPECT_TRUE(game.frmOption.window.visible()); });
}

TEST(HelpWindowTest, OkAndThenHelpAgainOpensTheSamePageCentred) {
  GameFixture f;
  Game& game = f.start();
  Window& w = game.frmHelp.window;
  WithHelp(f, [&] {
    // Both the position and the background are spoiled here, so the next opening must centre the
    // window and draw its picture again.
    w.setGeometry(0, 0, w.width(), w.height(), w.scaleWidth(), w.scaleHeight());
    game.frmHelp.pctHeBack.image.fill(kBlack);
    f.host.clickControl(game.frmHelp.pctHeOk);
  });
  WithHelp(f, [&] {
    EXPECT_TRUE(w.visible());
    EXPECT_TRUE(IsCentred(f, w));
    EXPECT_EQ(game.frmHelp.pctHeBack.image, game.frmOpen.pctHeBack.get());
  });
}

TEST(HelpWindowTest, ClosingByTheFrameUnloadsAndHelpLoadsItAgain) {
  GameFixture f;
  Game& game = f.start();
  Window& w = game.frmHelp.window;
  WithHelp(f, [&] {
    // The title window is disabled here as the modal mode would hold it. The frame close must
    // re-enable it.
    game.frmOpen.window.setEnabled(false);  // as the modal mode holds it
    EXPECT_TRUE(f.host.requestClose(w));
  });
  EXPECT_FALSE(w.visible());
  EXPECT_FALSE(w.loaded);
  EXPECT_TRUE(game.frmOpen.window.enabled());
  WithHelp(f, [&] {
    EXPECT_TRUE(w.visible());
    EXPECT_TRUE(w.loaded);
    EXPECT_TRUE(IsCentred(f, w));
    EXPECT_EQ(game.frmHelp.pctHeOk.image, Crop(game.frmOpen.pctOpBut.get(), 0, 68, 80, 34));
    f.host.clickControl(game.frmHelp.pctHeOk);
  });
  EXPECT_FALSE(w.visible());
  EXPECT_TRUE(f.host.messages.empty());
}

// ============================================================================================
// The answer export
// ============================================================================================

// The answer text's first line in code page 932: "『 モザリム 』 １～５０面の解答".
const std::string kHeadingBytes =
    "\x81\x77 \x83\x82\x83\x55\x83\x8a\x83\x80 \x81\x78 "
    "\x82\x50\x81\x60\x82\x54\x82\x4f\x96\xca\x82\xcc\x89\xf0\x93\x9a";

// The answer text of 50 pictures whose cells are 0 and 1, written out here cell by cell.
std::string AnswerTextOf(const std::vector<Grid>& pictures) {
  // A heading line, then a "0" line, then for each picture 20 rows of 32 two-byte marks and a line
  // with its spare cell. The spare column is never written, since c stops below 32.
  std::string out = kHeadingBytes + "\r\n0\r\n";
  for (const Grid& g : pictures) {
    for (int r = 0; r < 20; ++r) {
      for (int c = 0; c < 32; ++c)
        out += g[r][c] == 1 ? "\x81\xa1" : "\x81\xa0";
      out += "\r\n";
    }
    out += std::to_string(g[kGridRows][kGridColumns]) + "\r\n";
  }
  return out;
}

// Right-presses the note mark in the help window opened from the title window, answering `answer`.
void ExportFromTitle(GameFixture& f, MessageAnswer answer) {
  // `f` is captured by reference and `answer` by value, so the script is fine to run after this
  // call has returned.
  WithHelp(f, [&f, answer] {
    f.host.answers.push_back(answer);
    PressAndRelease(f, f.game->frmHelp.window, kRightButton, 100, 390);
  });
}

TEST(AnswerExportTest, OnlyARightPressStrictlyInsideTheNoteMarkAsks) {
  struct Case {
    std::int16_t button;
    float x;
    float y;
    bool asks;
  };
  // The note mark's inside is x 90 to 120 and y 380 to 400, both ends excluded. So (90, 390) does
  // not ask, while (90.5, 399.5) does, and left or middle presses never ask.
  const Case cases[] = {
      {kRightButton, 90, 390, false},      {kRightButton, 120, 390, false},
      {kRightButton, 100, 380, false},     {kRightButton, 100, 400, false},
      {kRightButton, 91, 381, true},       {kRightButton, 119, 399, true},
      {kRightButton, 90.5f, 399.5f, true}, {kRightButton, 300, 200, false},
      {kLeftButton, 100, 390, false},      {kMiddleButton, 100, 390, false},
      {kLeftButton, 20, 20, false},
  };
  for (const Case& c : cases) {
    GameFixture f;
    Game& game = f.start();
    WithHelp(f, [&] {
      f.host.answers.push_back(MessageAnswer::kNo);
      PressAndRelease(f, game.frmHelp.window, c.button, c.x, c.y);
      EXPECT_TRUE(game.frmHelp.window.visible());
    });
    const std::string name =
        std::to_string(c.button) + " at " + std::to_string(c.x) + ", " + std::to_string(c.y);
    EXPECT_EQ(f.host.messages.size(), c.asks ? 1u : 0u) << name;
    // The queued No is used up only when the box was actually shown.
    EXPECT_EQ(f.host.answers.empty(), c.asks) << name;
    if (c.asks) {
      EXPECT_EQ(f.host.messages[0].style, MessageStyle::kQuestion);
      EXPECT_EQ(f.host.messages[0].title, "モザリム - かくれ かいとう！");
      EXPECT_EQ(f.host.messages[0].text,
                "１～５０面の解答テキスト [ Moza_PD.txt ] を作成するよ！\r\r"
                "解答テキストは 『 モザリム 』 本体 [ Mozarimu ] のあるフォルダに作成するね。"
                "\r作成後、スタート画面に戻るから。\r\rいいかな？");
    }
    EXPECT_FALSE(f.folder.exists(kAnswerTextFile)) << name;
  }
}

TEST(AnswerExportTest, NoWritesNothingAndLeavesTheHelpWindowWorking) {
  GameFixture f;
  Game& game = f.start();
  const auto files = FolderState(f);
  WithHelp(f, [&] {
    Window& w = game.frmHelp.window;
    f.host.answers.push_back(MessageAnswer::kNo);
    // The box takes the mouse: the release of this press never reaches the help window.
    f.host.press(w, kRightButton, 100, 390);
    EXPECT_TRUE(w.visible());
    // The help window still closes by OK after the question box was answered No.
    f.host.clickControl(game.frmHelp.pctHeOk);
    EXPECT_FALSE(w.visible());
  });
  EXPECT_EQ(f.host.messages.size(), 1u);
  EXPECT_EQ(FolderState(f), files);
}

TEST(AnswerExportTest, YesWritesTheAnswersOfStagesOneToFiftyAndReturnsToTheTitleWindow) {
  GameFixture f;
  std::vector<Grid> pictures;
  for (int k = 1; k <= 50; ++k) {
    // Spare column 5 and spare cell 0 are set, along with one more cell at (k % 20, k % 32), so
    // the pictures differ beyond their ids.
    Grid g = NumberedPicture(k, 5);  // spare column 5: read, never written
    g[kGridRows][kGridColumns] = 0;
    g[k % 20][k % 32] = 1;
    pictures.push_back(g);
  }
  f.folder.write(kBuiltinPicturesFile, RecordsText(pictures));
  Game& game = f.start();  // nothing cleared, the built-in pictures never loaded
  const std::string picturesFile = f.folder.read(kBuiltinPicturesFile);
  const Model before = game.model;
  ExportFromTitle(f, MessageAnswer::kYes);

  EXPECT_EQ(f.host.messages.size(), 1u);
  EXPECT_FALSE(game.frmHelp.window.visible());
  EXPECT_TRUE(game.frmHelp.window.loaded);
  EXPECT_TRUE(game.frmOpen.window.visible());
  const std::string text = f.folder.read(kAnswerTextFile);
  EXPECT_EQ(text, AnswerTextOf(pictures));
  // 31 + 2 bytes of heading, "0\r\n", then 50 × (20 × (64 + 2) + 3) = 66150, for 66186 in all.
  EXPECT_EQ(text.size(), 66186u);
  const std::vector<std::string> lines = SplitLines(text);
  // 1 + 1 + 50 × 21 lines.
  ASSERT_EQ(lines.size(), 1052u);
  EXPECT_EQ(lines[0], kHeadingBytes);
  EXPECT_EQ(lines[0].size(), 31u);
  for (std::size_t i = 1; i < lines.size(); i += 21)
    EXPECT_EQ(lines[i], "0") << "line " << i + 1;
  // Stage 1 has id 1, so only bit 0 is set, in column 0 of row 0, while column 1 holds bit 1,
  // which is 0.
  EXPECT_EQ(lines[2].substr(0, 2), "\x81\xa1");  // stage 1, row 0, column 0: bit 0 of 1
  EXPECT_EQ(lines[2].substr(2, 2), "\x81\xa0");

  // Nothing of the model changed, and the pictures file is as it was.
  EXPECT_EQ(game.model.builtinPictures, before.builtinPictures);
  EXPECT_EQ(StageRows(game.model), StageRows(before));
  EXPECT_EQ(game.model.playerBoards, before.playerBoards);
  EXPECT_EQ(f.folder.read(kBuiltinPicturesFile), picturesFile);
}

TEST(AnswerExportTest, OtherCellTextsAndTheSpareCellAreWrittenAsRead) {
  GameFixture f;
  std::string file = UniformRecordsText(50, 0);
  // Stage 1: row 0 column 3 is "2", column 4 "-1", and the spare cell "7"; stage 2's spare
  // column value "9" in row 19 is never written.
  auto valueLine = [](int stage, int row, int column) {
    // Each value in a uniform file takes 3 bytes. Value (stage, row, column) is the ((stage - 1) ×
    // 661 + row × 33 + column)-th value, so valueLine(2, 19, 32) is 1320 × 3 = 3960.
    return static_cast<std::size_t>((stage - 1) * 661 + row * 33 + column) * 3;
  };
  // From the end of the file backwards, so that a longer text moves nothing still to replace.
  file.replace(valueLine(2, 19, 32), 1, "9");
  file.replace(valueLine(1, 20, 0), 1, "7");  // the 661st value: the spare cell
  file.replace(valueLine(1, 0, 4), 1, "-1");
  file.replace(valueLine(1, 0, 3), 1, "2");
  f.folder.write(kBuiltinPicturesFile, file);
  f.start();
  ExportFromTitle(f, MessageAnswer::kYes);
  const std::vector<std::string> lines = SplitLines(f.folder.read(kAnswerTextFile));
  ASSERT_EQ(lines.size(), 1052u);
  std::string row0;
  for (int c = 0; c < 32; ++c)
    row0 += c == 3 ? "2" : c == 4 ? "-1" : "\x81\xa0";
  EXPECT_EQ(lines[2], row0);
  // 30 marks of 2 bytes, then "2" and "-1" in place of two marks.
  EXPECT_EQ(lines[2].size(), 30u * 2 + 1 + 2);
  EXPECT_EQ(lines[22], "7");
  EXPECT_EQ(lines[43], "0");
  // No '9' appears anywhere, so stage 2's spare column never reached the text.
  EXPECT_EQ(f.folder.read(kAnswerTextFile).find('9'), std::string::npos);
}

TEST(AnswerExportTest, ReplacesAnExistingAnswerTextWhole) {
  GameFixture f;
  // The old text is longer than any answer text, so an exact match shows the file was replaced
  // whole, with nothing left past the new end.
  f.folder.write(kAnswerTextFile, std::string(200000, 'x'));
  f.start();
  ExportFromTitle(f, MessageAnswer::kYes);
  EXPECT_EQ(f.folder.read(kAnswerTextFile), AnswerTextOf(std::vector<Grid>(50, Grid{})));
}

TEST(AnswerExportTest, FollowsTheBuiltinPicturesFileAfterAShuffle) {
  GameFixture f;
  f.folder.write(kBuiltinPicturesFile, RecordsText(NumberedPictures(50)));
  Game& game = f.start();
  WithOptions(f, [&] { ClickButton(f, game.frmOption.pctOpS1, MessageAnswer::kYes); });
  // Memory no longer says what the file says: the export reads the file.
  std::vector<Grid> onFile(game.model.builtinPictures.begin(),
                           game.model.builtinPictures.begin() + 50);
  // Memory is emptied, so an answer text that matches the shuffled order must have come from the
  // file.
  game.model.builtinPictures = {};
  ExportFromTitle(f, MessageAnswer::kYes);
  const std::string text = f.folder.read(kAnswerTextFile);
  EXPECT_EQ(text, AnswerTextOf(onFile));
  EXPECT_NE(text, AnswerTextOf(NumberedPictures(50)));
}

TEST(AnswerExportTest, AShortPicturesFileEndsTheProgramAndKeepsTheOldAnswerText) {
  GameFixture f;
  f.folder.write(kBuiltinPicturesFile, UniformRecordsText(49, 1));
  f.folder.write(kAnswerTextFile, "old answers\r\n");
  f.start();
  EXPECT_THROW(ExportFromTitle(f, MessageAnswer::kYes), ProgramEnded);
  // First the export question, then the critical error.
  ASSERT_EQ(f.host.messages.size(), 2u);
  EXPECT_EQ(f.host.messages[1].style, MessageStyle::kCritical);
  EXPECT_EQ(f.host.messages[1].title, "モザリム - エラー");
  const std::string& text = f.host.messages[1].text;
  EXPECT_NE(text.find("Moza_PD.dat"), std::string::npos) << text;
  // 49 records hold 49 × 661 values, and the text names 32390, one past them.
  EXPECT_NE(text.find(std::to_string(49 * 661 + 1)), std::string::npos) << text;
  EXPECT_EQ(f.folder.read(kAnswerTextFile), "old answers\r\n");
  // Only these four files remain, and the answer text is as it was before.
  EXPECT_EQ(f.folder.listing(), "Moza_AD.dat\nMoza_FD.dat\nMoza_PD.dat\nMoza_PD.txt\n");
}

}  // namespace
}  // namespace moza
