// One function per picture that draw_art writes. Each returns the finished, opaque picture.
#pragma once

#include <QImage>

namespace art {

QImage drawFaces();        // faces.png: the title and mode buttons, up and pressed
QImage drawTitle();        // title.png: the title window's picture under its buttons
QImage drawMedal();        // medal.png: the medal of a cleared milestone stage
QImage drawIcon();         // icon.png: the window icon
QImage drawTiles();        // tiles.png: cells, marks, stars, their masks and the clue numbers
QImage drawCorner();       // corner.png: the night-sky panel under the progress stars
QImage drawPlates();       // plates.png: the hundred numbered stage plates
QImage drawModeBack();     // mode_back.png: the frame around the board of play and make
QImage drawDialogFaces();  // dialog_faces.png: the buttons of the options and help dialogs
QImage drawOptionBack();   // option_back.png: the options dialog's background
QImage drawHelpPage();     // help_page.png: the help window's page

}  // namespace art
