// The six action sounds, synthesised: 8-bit unsigned mono at 22 050 Hz, each of the
// sample count the program's sound table gives for it.
#pragma once
#include <cstdint>
#include <vector>

namespace gen {

enum class SoundKind { Clear, Flip, Peel, Remove, Stick, Select };
std::vector<uint8_t> SoundSamples(SoundKind kind);

}  // namespace gen
