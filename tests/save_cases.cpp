/*
 * Builds the shared cases for the save tests. Each case writes an old set of data files into a
 * test folder. It then plays the game up to a click that saves, arming the recorder of file calls
 * just before that click, and lists the exact write, fsync and unlink calls expected. In every
 * listed sequence the temporary copies are written and synced first, then the .Mozarimu.save
 * marker, then the final files; the marker and temporaries are unlinked afterwards, and the folder
 * is synced between the stages. RunWithoutFault runs one case with nothing going wrong and returns
 * the recorded calls and the data sets before and after.
 */
#include "save_cases.h"

#include <cctype>

#include "render/geometry.h"
#include "store/data_file.h"
#include "title/startup.h"

namespace moza {

// Drops every '\r', so CRLF line ends become LF: "a\r\nb" gives "a\nb".
std::string WithLfLineEnds(std::string text) {
  std::string out;
  for (char c : text) {
    if (c != '\r') out += c;
  }
  return out;
}

// Each record marks cell (0,0), plus row 1 at column (first+k) % 32 and row 2 at column (first+k)
// / 32. For number 51 that is row 1, column 19 and row 2, column 1, so records stay distinct while
// first+k is below 1024.
std::string NumberedRecords(int n, int first) {
  std::string out;
  for (int k = 0; k < n; ++k) {
    int cells[20][32] = {};
    cells[0][0] = 1;
    cells[1][(first + k) % 32] = 1;
    cells[2][(first + k) / 32] = 1;
    out += GridRecordText(cells);
  }
  return out;
}

// The answer is queued before the click, so the message box that the click raises finds it.
void ClickWithAnswer(GameRun& run, Control& button, MessageAnswer answer) {
  run.host.answers.push_back(answer);
  run.host.clickControl(button);
}

// Clicks the centre of cell (r, c): the board's left, the grid's offset, c whole cells and half a
// cell, and the same for y.
void ClickCell(GameRun& run, Window& window, std::int16_t button, int r, int c) {
  const float x = static_cast<float>(kBoardLayout.left + kGridLeft + kCell * c + kCell / 2);
  const float y = static_cast<float>(kBoardLayout.top + kGridTop + kCell * r + kCell / 2);
  run.host.click(window, x, y, button);
}

// Built once on first call and returned by reference, so the parameterised tests can hold on to
// it.
const std::vector<SaveCase>& Saves() {
  static const std::vector<SaveCase> saves = {
      {"leaving play after a stage is solved",
       [](const TestFolder& folder) {
         folder.write(kStageTableFile, WithLfLineEnds(StageTableText(50, 0)));
         folder.write(kBuiltinPicturesFile, UniformRecordsText(50, 0));
         folder.write(kBoardsFile, "");
       },
       [](GameRun& run, const std::function<void()>& arm) {
         Game& g = *run.game;
         run.host.clickControl(g.frmOpen.pctCStart);
         // Stage 1 is blank: a check mark solves it, and the animation records it as cleared.
         ClickCell(run, g.frmAction.window, kRightButton, 4, 4);
         // Twenty-two timer ticks run the clear animation; the assert confirms play moved on to
         // stage 2.
         for (int tick = 0; tick < 22; ++tick)
           run.host.tick(g.frmAction.tmrOk);
         ASSERT_EQ(g.model.playStage, 2);
         // Armed only now, so just the calls of the save on leaving are recorded and not those of
         // the play before it.
         arm();
         run.host.clickControl(g.frmAction.pctEnd);
       },
       [](GameRun& run) {
         Game& g = *run.game;
         run.host.clickControl(g.frmOpen.pctCStart);
         ClickCell(run, g.frmAction.window, kLeftButton, 0, 0);  // a piece on a blank picture
         run.host.clickControl(g.frmAction.pctEnd);
       },
       {
           "fsync folder",
           "write Moza_FD.dat.tmp",
           "fsync Moza_FD.dat.tmp",
           "write Moza_AD.dat.tmp",
           "fsync Moza_AD.dat.tmp",
           "fsync folder",
           "write .Mozarimu.save",
           "fsync .Mozarimu.save",
           "fsync folder",
           "write Moza_FD.dat",
           "fsync Moza_FD.dat",
           "write Moza_AD.dat",
           "fsync Moza_AD.dat",
           "unlink .Mozarimu.save",
           "unlink Moza_FD.dat.tmp",
           "unlink Moza_AD.dat.tmp",
           "fsync folder",
       }},
      {"leaving make mode after the last user stage is cleared",
       [](const TestFolder& folder) {
         folder.write(kStageTableFile, StageTableText(53, 50));
         folder.write(kBuiltinPicturesFile, UniformRecordsText(50, 0));
         folder.write(kCustomPicturesFile, NumberedRecords(3, 51));
         folder.write(kBoardsFile, UniformRecordsText(51, 2));
       },
       [](GameRun& run, const std::function<void()>& arm) {
         Game& g = *run.game;
         run.host.clickControl(g.frmOpen.pctCMake);
         run.host.clickControl(g.frmMake.pct0);  // to stage 53
         // Pins the make stage at 3 before restarting it with a yes answer.
         ASSERT_EQ(g.model.makeStage, 3);
         ClickWithAnswer(run, g.frmMake.pctRef, MessageAnswer::kYes);
         arm();
         run.host.clickControl(g.frmMake.pctEnd);
       },
       [](GameRun& run) {
         Game& g = *run.game;
         run.host.clickControl(g.frmOpen.pctCMake);
         run.host.clickControl(g.frmMake.pct0);  // the last stage made
         ClickCell(run, g.frmMake.window, kLeftButton, 5, 5);
         run.host.clickControl(g.frmMake.pctEnd);
       },
       {
           "fsync folder",
           "write Moza_PD2.dat.tmp",
           "fsync Moza_PD2.dat.tmp",
           "write Moza_FD.dat.tmp",
           "fsync Moza_FD.dat.tmp",
           "fsync folder",
           "write .Mozarimu.save",
           "fsync .Mozarimu.save",
           "fsync folder",
           "write Moza_PD2.dat",
           "fsync Moza_PD2.dat",
           "write Moza_FD.dat",
           "fsync Moza_FD.dat",
           "unlink .Mozarimu.save",
           "unlink Moza_PD2.dat.tmp",
           "unlink Moza_FD.dat.tmp",
           "fsync folder",
       }},
      {"the built-in shuffle",
       [](const TestFolder& folder) {
         folder.write(kStageTableFile, StageTableText(50, 20));
         folder.write(kBuiltinPicturesFile, NumberedRecords(50, 1));
         folder.write(kBoardsFile, UniformRecordsText(21, 3));
       },
       [](GameRun& run, const std::function<void()>& arm) {
         Game& g = *run.game;
         // The script runs while the options window is modal, and arming there leaves the opening
         // of the window out of the recorded calls.
         run.host.modalScripts.push_back([&] {
           arm();
           ClickWithAnswer(run, g.frmOption.pctOpS1, MessageAnswer::kYes);
         });
         run.host.clickControl(g.frmOpen.pctCOption);
       },
       [](GameRun& run) {
         Game& g = *run.game;
         run.host.modalScripts.push_back(
             [&] { ClickWithAnswer(run, g.frmOption.pctOpS1, MessageAnswer::kYes); });
         run.host.clickControl(g.frmOpen.pctCOption);
       },
       {
           "fsync folder",           "write Moza_FD.dat.tmp",  "fsync Moza_FD.dat.tmp",
           "write Moza_PD.dat.tmp",  "fsync Moza_PD.dat.tmp",  "write Moza_AD.dat.tmp",
           "fsync Moza_AD.dat.tmp",  "fsync folder",           "write .Mozarimu.save",
           "fsync .Mozarimu.save",   "fsync folder",           "write Moza_FD.dat",
           "fsync Moza_FD.dat",      "write Moza_PD.dat",      "fsync Moza_PD.dat",
           "write Moza_AD.dat",      "fsync Moza_AD.dat",      "unlink .Mozarimu.save",
           "unlink Moza_FD.dat.tmp", "unlink Moza_PD.dat.tmp", "unlink Moza_AD.dat.tmp",
           "fsync folder",
       }},
      {"the user shuffle",
       [](const TestFolder& folder) {
         folder.write(kStageTableFile, StageTableText(56, 53));
         folder.write(kBuiltinPicturesFile, UniformRecordsText(50, 0));
         folder.write(kCustomPicturesFile, NumberedRecords(6, 51));
         folder.write(kBoardsFile, UniformRecordsText(54, 2));
       },
       [](GameRun& run, const std::function<void()>& arm) {
         Game& g = *run.game;
         run.host.modalScripts.push_back([&] {
           arm();
           ClickWithAnswer(run, g.frmOption.pctOpS2, MessageAnswer::kYes);
         });
         run.host.clickControl(g.frmOpen.pctCOption);
       },
       [](GameRun& run) {
         Game& g = *run.game;
         run.host.modalScripts.push_back(
             [&] { ClickWithAnswer(run, g.frmOption.pctOpS2, MessageAnswer::kYes); });
         run.host.clickControl(g.frmOpen.pctCOption);
       },
       {
           "fsync folder",           "write Moza_FD.dat.tmp",
           "fsync Moza_FD.dat.tmp",  "write Moza_PD2.dat.tmp",
           "fsync Moza_PD2.dat.tmp", "write Moza_AD.dat.tmp",
           "fsync Moza_AD.dat.tmp",  "fsync folder",
           "write .Mozarimu.save",   "fsync .Mozarimu.save",
           "fsync folder",           "write Moza_FD.dat",
           "fsync Moza_FD.dat",      "write Moza_PD2.dat",
           "fsync Moza_PD2.dat",     "write Moza_AD.dat",
           "fsync Moza_AD.dat",      "unlink .Mozarimu.save",
           "unlink Moza_FD.dat.tmp", "unlink Moza_PD2.dat.tmp",
           "unlink Moza_AD.dat.tmp", "fsync folder",
       }},
  };
  return saves;
}

// Keeps only the texts of messages shown under the error title.
std::vector<std::string> ErrorMessages(const ScriptedHost& host) {
  std::vector<std::string> texts;
  for (const ShownMessage& message : host.messages) {
    if (message.title == kErrorTitle) texts.push_back(message.text);
  }
  return texts;
}

// With no fault, the run must show no error, must change the data set and must leave only data
// files behind, with no temporary files or marker.
SaveRun RunWithoutFault(const SaveCase& save) {
  SaveRun run;
  TestFolder folder;
  save.writeOldSet(folder);
  run.oldSet = DataSetOf(folder);
  GameRun game(folder);
  Main(*game.game);
  save.play(game, [&] { game.files.arm(); });
  EXPECT_TRUE(ErrorMessages(game.host).empty());
  run.calls = game.files.calls();
  run.newSet = DataSetOf(folder);
  EXPECT_NE(run.oldSet, run.newSet) << "the save must change the files";
  ExpectOnlyDataFiles(folder, "a save that went through");
  return run;
}

// Lets gtest print a case by its name instead of by its bytes.
void PrintTo(const SaveCase& save, std::ostream* out) {
  *out << save.name;
}

// gtest test names allow only letters, digits and underscores, so each other character becomes
// '_': "the built-in shuffle" becomes "the_built_in_shuffle".
std::string CaseName(const testing::TestParamInfo<SaveCase>& param) {
  std::string name;
  for (const char* c = param.param.name; *c != '\0'; ++c)
    name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
}

}  // namespace moza
