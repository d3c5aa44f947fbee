// Where the picture dialogs' cards and buttons lie, in the pixels of their pictures. The
// generator draws the cards and cuts the button pictures from these places; the program
// shapes each dialog window to its card (so the scene shows around the rounded corners) and
// puts the button there. Portable: included by the program and by the generator.
#pragma once

struct DialogCard {
  int x, y, width, height, radius;
};
struct DialogButtonPlace {
  int x, y, width, height;
};

// The six 360 x 360 small dialogs (about, hints, page full) share one card and OK place.
constexpr DialogCard SMALL_DIALOG_CARD{8, 8, 344, 344, 24};
constexpr DialogButtonPlace SMALL_DIALOG_BUTTON{114, 296, 128, 50};

// The 1024 x 768 goodbye screen: the card centred, the Quit button clear of its stitching.
constexpr DialogCard ENDING_DIALOG_CARD{60, 22, 904, 724, 36};
constexpr DialogButtonPlace ENDING_DIALOG_BUTTON{450, 664, 124, 52};
