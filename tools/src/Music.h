// The background music: "Twinkle, Twinkle, Little Star" (traditional) arranged for music
// box, celesta, harp and pizzicato strings as a Standard MIDI File, format 1, 96 ticks
// per quarter note, about a minute long so that its loop is not tiring.
#pragma once
#include "Writers.h"

namespace gen {

Bytes MusicFile();

}  // namespace gen
