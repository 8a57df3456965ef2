// The answer export: the answers of stages 1 to 50 as rows of blank and filled marks.
#include <string>

#include "dialogs/help_dialog.h"
#include "game/game.h"
#include "render/geometry.h"
#include "store/data_file.h"
#include "store/model.h"

namespace moza {

namespace {

bool OnNoteMark(float x, float y) {
  return x > static_cast<float>(kNoteMarkOutsideTopLeft.x) &&
         x < static_cast<float>(kNoteMarkOutsideBottomRight.x) &&
         y > static_cast<float>(kNoteMarkOutsideTopLeft.y) &&
         y < static_cast<float>(kNoteMarkOutsideBottomRight.y);
}

// A cell as the answer shows it: "0" and "1" become marks, any other text stays as it was read.
std::string AnswerCell(const std::string& text) {
  if (text == "0") return kAnswerBlank;
  if (text == "1") return kAnswerFilled;
  return text;
}

// Reads the 50 built-in pictures as texts, line by line, and makes the answer text of them.
// Anything after the 50th record is ignored; a file cut short ends the program.
std::string ReadAnswerText(Game& game) {
  DataFileReader reader(game, kBuiltinPicturesFile);
  std::string out;
  AppendLine(out, kAnswerHeading);
  AppendLine(out, "0");
  for (int k = 0; k < kBuiltinStages; ++k) {
    for (int r = 0; r < kGridRows; ++r) {
      std::string row;
      for (int c = 0; c < kGridColumns; ++c)
        row += AnswerCell(reader.readText());
      reader.readText();  // the spare column: read, never written
      AppendLine(out, row);
    }
    AppendLine(out, reader.readText());  // the spare cell, as it was read
  }
  reader.finish();
  return out;
}

}  // namespace

void ExportAnswers(Game& game, int button, float x, float y) {
  if (button != kRightButton || !OnNoteMark(x, y)) return;
  const MessageAnswer answer =
      game.host.messageBox(MessageStyle::kQuestion, kExportTitle, kExportText);
  if (answer == MessageAnswer::kNo) return;

  // The whole read comes first: a failed read leaves an existing answer text as it was.
  const std::string text = ReadAnswerText(game);
  WriteDataFile(game, kAnswerTextFile, text);
  game.frmHelp.window.setVisible(false);
}

}  // namespace moza
