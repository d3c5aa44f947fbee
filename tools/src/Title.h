// The title screen: its main picture (with the Start button's place), the background
// tile whose top-left 8 x 8 block repeats over the screen, and the Start button.
#pragma once
#include "Image.h"

namespace gen {

constexpr int kTitleX = 282, kTitleY = 150;  // where the screen draws the picture
constexpr int kStartX = 450, kStartY = 538;  // the Start button on the screen

Rgb TitlePicture();  // m0005, 460 x 468
Rgb TitleTile();     // m0001, 460 x 468
Rgb StartButton();   // b0013, 124 x 100, two cells

}  // namespace gen
