// The picture dialogs: six small 360 x 360 cards (about, four hints, page full) that share
// one card and one OK button place, and the 1024 x 768 goodbye screen with its Quit button,
// all at the places resources/DialogCards.h gives. The button pictures carry the card
// behind them.
#pragma once
#include "Image.h"
#include <string>

namespace gen {

enum class SmallDialog { About, Flip, Move, New, NoMore, Remove };
Rgb SmallDialogPicture(SmallDialog which);
Rgb OkButtonPicture(bool down);    // 128 x 50
Rgb EndingPicture();               // 1024 x 768
Rgb QuitButtonPicture(bool down);  // 124 x 52

}  // namespace gen
