// What the generated assets are made from: the outside inputs and, for each part of the
// album, which of them it draws on. CREDITS.txt and the About picture's credit lines are
// written from this table, and the generator fails when a part's drawing uses an input its
// row does not name (or names one it never uses), so the credits cannot drift.
#pragma once
#include <string>

namespace gen {

enum Input : unsigned { kEmojiFont = 1u << 0, kTextFont = 1u << 1, kMelody = 1u << 2 };
constexpr unsigned kAllInputs = kEmojiFont | kTextFont | kMelody;

struct AssetPart {
  const char* id;     // the catalogue's name for the part
  const char* words;  // what the credits call it
  unsigned inputs;    // the Input bits its pictures or sounds are made from
};
// In credits order; ends with a row whose id is null.
extern const AssetPart kAssetParts[];
const AssetPart* FindAssetPart(const char* id);

// Called by the drawing code: the calling thread's current job used `input`.
void NoteInput(Input input);
// The inputs noted on this thread since the last call, which forgets them.
unsigned TakeNotedInputs();

// The credits: the long text of CREDITS.txt and the short lines of the About picture.
std::string CreditsText();
std::string AboutCreditLine(Input input);

}  // namespace gen
