// The help window: opening it over the title window, and the answer export behind its note mark.
#pragma once

namespace moza {

struct Game;

inline constexpr char kExportTitle[] = "モザリム - かくれ かいとう！";
inline constexpr char kExportText[] =
    "１～５０面の解答テキスト [ Moza_PD.txt ] を作成するよ！\r\r"
    "解答テキストは 『 モザリム 』 本体 [ Mozarimu ] のあるフォルダに作成するね。\r"
    "作成後、スタート画面に戻るから。\r\r"
    "いいかな？";

// The first line of the answer text, in code page 932: "『 モザリム 』 １～５０面の解答".
inline constexpr char kAnswerHeading[] =
    "\x81\x77\x20\x83\x82\x83\x55\x83\x8a\x83\x80\x20\x81\x78\x20"
    "\x82\x50\x81\x60\x82\x54\x82\x4f\x96\xca\x82\xcc\x89\xf0\x93\x9a";
// A blank and a filled cell in the answer text, in code page 932: "□" and "■".
inline constexpr char kAnswerBlank[] = "\x81\xa0";
inline constexpr char kAnswerFilled[] = "\x81\xa1";

// Lays out and paints the help window and shows it modally; returns once it is hidden or
// unloaded.
void OpenHelp(Game& game);

// A press on the help page at (x, y): a right press on the note mark, once confirmed, writes the
// answers of stages 1 to 50, read afresh from the built-in pictures file, to the answer text and
// hides the help window.
void ExportAnswers(Game& game, int button, float x, float y);

}  // namespace moza
