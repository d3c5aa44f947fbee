#include "Inputs.h"

#include "Draw.h"

#include <cstring>
#include <vector>

namespace gen {

// Row order is the order of the credits. The words are set into the middle of sentences, so they
// start in lower case, and the row with a null id ends each loop over the table.
const AssetPart kAssetParts[] = {
    {"stickers", "the 224 stickers and their sheet slots", kEmojiFont},
    {"backgrounds", "the three scene backgrounds", 0},
    {"frame", "the book's frame and its page label", kTextFont},
    {"commands", "the command buttons", kEmojiFont | kTextFont},
    {"tabs", "the sheet tabs", kEmojiFont},
    {"title", "the title picture and its Start button", kEmojiFont | kTextFont},
    {"dialogs", "the hint and About pictures and their OK button", kEmojiFont | kTextFont},
    {"ending", "the goodbye picture and its Quit button", kEmojiFont | kTextFont},
    {"cursors", "the six cursors", kEmojiFont},
    {"icon", "the program's icon", kEmojiFont},
    {"sounds", "the six sounds", 0},
    {"music", "the music", kMelody},
    {nullptr, nullptr, 0},
};

// Compares ids exactly, case included, and returns null for an unknown one.
const AssetPart* FindAssetPart(const char* id) {
  for (const AssetPart* p = kAssetParts; p->id; ++p)
    if (std::strcmp(p->id, id) == 0) return p;
  return nullptr;
}

namespace {

// Each thread has its own bits, so jobs running in parallel do not mix their inputs and no lock is
// needed.
thread_local unsigned t_noted = 0;

// The licence a font's own licence description (name record 13) names.
std::string LicenceOf(FontFile font) {
  const std::string text = FontNameRecord(font, 13);
  const std::string lead = "licensed under the ";
  const size_t at = text.find(lead);
  // A record without the phrase is returned whole.
  if (at == std::string::npos) return text;
  const size_t from = at + lead.size();
  // The name ends at a full stop followed by a space, so dots inside a version such as 1.1 do not
  // cut it short. With no such stop, it runs to the end of the record.
  const size_t end = text.find(". ", from);
  return text.substr(from, (end == std::string::npos ? text.size() : end) - from);
}

// "Copyright 2022 Google Inc." as "(c) 2022 Google Inc.", without a trailing address.
std::string ShortCopyright(FontFile font) {
  std::string text = FontNameRecord(font, 0);
  if (text.compare(0, 10, "Copyright ") == 0) text = "(c) " + text.substr(10);
  // Cuts at the first space and opening bracket after the prefix has been replaced. The new "(c)"
  // survives because no space stands before it.
  const size_t address = text.find(" (");
  if (address != std::string::npos) text.erase(address);
  return text;
}

// The leading "Version 2.042" of a font's version record, as "version 2.042".
std::string VersionOf(FontFile font) {
  std::string text = FontNameRecord(font, 5);
  // Drops what follows a semicolon; without one, find returns npos and substr keeps the whole
  // text.
  text = text.substr(0, text.find(';'));
  if (text.compare(0, 8, "Version ") == 0) text[0] = 'v';
  return text;
}

// The parts' words joined as a sentence would: "a, b and c".
std::string PartsUsing(unsigned input) {
  // Matches a row if it shares at least one bit with input, so a part made from both fonts is
  // listed under each.
  std::vector<const char*> words;
  for (const AssetPart* p = kAssetParts; p->id; ++p)
    if (p->inputs & input) words.push_back(p->words);
  std::string out;
  for (size_t i = 0; i < words.size(); ++i) {
    // The separator goes before each word but the first, and the last one gets " and ". Three
    // words give "a, b and c", two give "a and b".
    if (i) out += i + 1 == words.size() ? " and " : ", ";
    out += words[i];
  }
  return out;
}

// Joins the words in the same way for the rows whose input bits are all zero.
std::string PartsMadeFromNothing() {
  std::string out;
  std::vector<const char*> words;
  for (const AssetPart* p = kAssetParts; p->id; ++p)
    if (!p->inputs) words.push_back(p->words);
  for (size_t i = 0; i < words.size(); ++i) {
    if (i) out += i + 1 == words.size() ? " and " : ", ";
    out += words[i];
  }
  return out;
}

// Plain text wrapped at 88 columns, each line indented by `indent`, CRLF line ends.
std::string Paragraph(const std::string& text, const std::string& indent = "  ") {
  std::string out, line;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(at, end - at);
    // Counts the indent, the line so far, a space and the new word, in bytes. With a 2-column
    // indent and 80 on the line, a 5-letter word makes 88 and fits, while 6 letters start a new
    // line. A word too long for a line is kept whole.
    if (!line.empty() && indent.size() + line.size() + 1 + word.size() > 88) {
      out += indent + line + "\r\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    at = end + 1;
  }
  // The loop writes a line only when the next word overflows it, so the last one is still waiting
  // here.
  if (!line.empty()) out += indent + line + "\r\n";
  return out;
}

// A name record as a sentence: with its full stop.
std::string Sentence(const std::string& text) {
  return !text.empty() && text.back() == '.' ? text : text + ".";
}

std::string Capitalised(std::string text) {
  // Changes only an ASCII letter from a to z; other first characters stay as they are.
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = char(text[0] - 'a' + 'A');
  return text;
}

}  // namespace

// Bits are ORed in, so noting the same input for every glyph costs nothing extra and changes
// nothing.
void NoteInput(Input input) { t_noted |= input; }

unsigned TakeNotedInputs() {
  const unsigned noted = t_noted;
  // Clearing here makes the next job on this thread start empty. Bits left by earlier drawing
  // would otherwise be charged to it.
  t_noted = 0;
  return noted;
}

// Reads both fonts' records, so the first call on a thread opens the fonts and throws if one
// cannot be opened.
std::string CreditsText() {
  std::string t =
      "Vellora 2 - credits\r\n"
      "===================\r\n\r\n";
  t += Paragraph(
      "Every picture, cursor, sound and the music of this album were made by its own asset "
      "generator from code and the freely licensed inputs below. The generator writes this "
      "list from its own table of what each part of the album is made from.",
      "");
  t += "\r\n";
  t += "Noto Color Emoji\r\n";
  t +=
      Paragraph("The font NotoColorEmoji.ttf, " + VersionOf(FontFile::Emoji) +
                " (Debian package fonts-noto-color-emoji). " +
                Sentence(FontNameRecord(FontFile::Emoji, 0)) + " Licensed under the " +
                LicenceOf(FontFile::Emoji) + " (" + FontNameRecord(FontFile::Emoji, 14) +
                "). Its colour glyphs were rendered, cut out, given a die-cut border or a halo and "
                "scaled; the font itself is not included.");
  t += Paragraph("Used for " + PartsUsing(kEmojiFont) + ".");
  t += "\r\n";
  t += "Comic Neue Bold\r\n";
  t +=
      Paragraph("The font ComicNeue-Bold.otf, " + VersionOf(FontFile::Text) +
                " (Debian package fonts-comic-neue). " +
                Sentence(FontNameRecord(FontFile::Text, 0)) + " Licensed under the " +
                LicenceOf(FontFile::Text) + " (" + FontNameRecord(FontFile::Text, 14) +
                "). The package's copyright file names its authors: 2014-2016 Craig Rozynski, 2014 "
                "Hrant Papazian, 2016 Brandon Schoech. The text was turned into pictures; the font "
                "itself is not included.");
  t += Paragraph("Used for the lettering of " + PartsUsing(kTextFont) + ".");
  t += "\r\n";
  t += "\"Twinkle, Twinkle, Little Star\"\r\n";
  t += Paragraph(
      "Traditional melody (public domain), arranged for music box, harp and pizzicato strings "
      "for this album.");
  t += Paragraph("Used for " + PartsUsing(kMelody) + ".");
  t += "\r\n";
  t += "Made from code alone, with no outside material\r\n";
  // The joined words begin in lower case but open the sentence here. With the present table this
  // gives "The three scene backgrounds and the six sounds."
  t += Paragraph(Capitalised(PartsMadeFromNothing()) + ".");
  return t;
}

// Takes one input at a time: a combination of bits matches no case and gives an empty string.
std::string AboutCreditLine(Input input) {
  switch (input) {
    case kEmojiFont:
      return "Pictures: Noto Color Emoji, " + ShortCopyright(FontFile::Emoji) + ", " +
             LicenceOf(FontFile::Emoji) + ".";
    case kTextFont:
      return "Lettering: Comic Neue, " + ShortCopyright(FontFile::Text) + ", " +
             LicenceOf(FontFile::Text) + ".";
    case kMelody:
      return "Music: \"Twinkle, Twinkle, Little Star\", traditional, arranged for this album.";
  }
  return "";
}

}  // namespace gen
