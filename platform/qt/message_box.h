// The game's message boxes on Qt: the buttons in Japanese from Qt's own translation, and each
// line of a message on one line of its own, the box as wide as its widest line.
#pragma once

#include <QMessageBox>
#include <QString>
#include <QTranslator>
#include <string>

#include "platform/host.h"

namespace moza {

// Loads Qt's Japanese translation (qtbase_ja) from Qt's translations folder and installs it,
// whatever the system's language, so that the standard buttons read はい, いいえ and OK. Returns
// false, installing nothing, when the translation is not there: the buttons keep Qt's labels.
bool InstallJapaneseButtons(QTranslator& translator);

// A message text as the box shows it: a carriage return breaks the line, and no line is broken
// anywhere else.
QString UnbrokenLines(const std::string& text);

// A QMessageBox that never wraps a line of its text: once Qt has sized it, it grows to the
// widest line, as far as the screen allows, and stays centred over its parent.
class UnbrokenMessageBox : public QMessageBox {
 public:
  UnbrokenMessageBox(QWidget* parent, MessageStyle style, const std::string& title,
                     const std::string& text);

 protected:
  bool event(QEvent* event) override;

 private:
  void widenToWidestLine();
};

// Shows a box modally and returns the answer: Yes or No for a question, else OK.
MessageAnswer ShowMessageBox(QWidget* parent, MessageStyle style, const std::string& title,
                             const std::string& text);

}  // namespace moza
