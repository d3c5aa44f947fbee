// The scene's limits that the floors above keep too: the book screen refuses a peel at the
// sprite limit without knowing the sprite list.
#pragma once

// A slot click at this many sprites, decorations included, shows the no-more dialog instead of
// peeling. The list itself has no limit.
constexpr int MAX_SPRITES = 104;
