/*
 * Builds one tall PNG on which the written asset files can be checked by eye. Small readers turn
 * bitmap, icon, cursor, wave and MIDI files into pixels, samples or note spans, and hand back an
 * empty result when a file cannot be used. WritePreview creates one Sheet, which owns the cairo
 * surface, and passes it down the page to a function per section. Those functions fetch pictures
 * by name through the Sheet and skip the absent ones, so a gap on the page stands for a missing
 * file. Later drawing covers earlier drawing, which matters where a whole screen is assembled from
 * its parts.
 */
#include "Preview.h"

#include "Draw.h"
#include "Panel.h"
#include "Title.h"
#include "resources/DialogCards.h"

#include <cmath>
#include <cstdio>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

namespace gen {
namespace {

// A file that cannot be opened gives an empty vector, the same as an empty file, so each reader's
// size check covers both cases.
std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
}
// Reads the lowest byte first and does no range check, so the caller must know that i + 3 is
// inside d. The top byte is widened before its shift because 0x80 or more shifted by 24 does not
// fit a signed int.
uint32_t Le32(const std::vector<uint8_t>& d, size_t i) {
  return d[i] | d[i + 1] << 8 | d[i + 2] << 16 | uint32_t(d[i + 3]) << 24;
}
uint16_t Le16(const std::vector<uint8_t>& d, size_t i) { return uint16_t(d[i] | d[i + 1] << 8); }

// Either signature; nothing when the file is absent or malformed.
std::optional<Rgb> ReadBitmap(const std::string& path) {
  std::vector<uint8_t> d = ReadAll(path);
  // 54 bytes are the 14-byte file header plus the 40-byte info header, which makes the fixed
  // offsets below readable.
  if (d.size() < 54) return std::nullopt;
  int w = int(Le32(d, 18)), h = int(Le32(d, 22));
  uint32_t off = Le32(d, 10);
  // Bitmap rows are padded to a multiple of four bytes: a width of 10 needs 30 bytes and takes (30
  // + 3) & ~3 = 32.
  size_t stride = (size_t(w) * 3 + 3) & ~size_t(3);
  // The sign and size tests come first, so a negative width, which makes the stride huge, is
  // rejected before the stride is used. A negative height, the format's mark for top-down rows, is
  // turned away as well.
  if (w <= 0 || h <= 0 || w > 4096 || h > 4096 || off + stride * h > d.size()) return std::nullopt;
  Rgb img(w, h);
  for (int y = 0; y < h; ++y) {
    // Rows are stored bottom-up, so picture row 0 is the last one in the file. Each pixel is
    // stored blue, green, red and is packed here as 0xRRGGBB.
    const uint8_t* r = &d[off + stride * (h - 1 - y)];
    for (int x = 0; x < w; ++x)
      img.at(x, y) = uint32_t(r[3 * x + 2]) << 16 | r[3 * x + 1] << 8 | r[3 * x];
  }
  return img;
}

// One picture of a .cur or .ico file. The hot spot counts in picture pixels from the top left; it
// has a meaning only for cursors, since an icon's directory keeps other values in the same two
// fields.
struct IconPicture {
  Surface image;
  int hotX, hotY;
};

// Walks the directory, a 6-byte header followed by 16-byte entries, and keeps the entries it can
// decode in file order. An unusable entry is passed over, so the result can be shorter than the
// stored count, and a cut-off directory ends the loop early.
std::vector<IconPicture> ReadIconDir(const std::string& path) {
  std::vector<IconPicture> out;
  std::vector<uint8_t> d = ReadAll(path);
  if (d.size() < 6) return out;
  int count = Le16(d, 4);
  for (int i = 0; i < count && 6 + 16 * (i + 1) <= int(d.size()); ++i) {
    size_t e = 6 + 16 * size_t(i);
    // The directory stores a size in one byte, where 0 means 256.
    int n = d[e] ? d[e] : 256;
    uint32_t off = Le32(d, e + 12);
    uint32_t bytes = Le32(d, e + 8);
    if (off + size_t(bytes) <= d.size() && bytes >= 8 &&
        std::equal(d.begin() + off, d.begin() + off + 4, "\x89PNG")) {
      struct Reader {
        const uint8_t* p;
        size_t left;
      } reader{d.data() + off, bytes};
      auto read = [](void* closure, unsigned char* data, unsigned int length) {
        auto* r = static_cast<Reader*>(closure);
        if (length > r->left) return CAIRO_STATUS_READ_ERROR;
        std::copy(r->p, r->p + length, data);
        r->p += length;
        r->left -= length;
        return CAIRO_STATUS_SUCCESS;
      };
      Surface png(cairo_image_surface_create_from_png_stream(read, &reader));
      if (cairo_surface_status(png.get()) == CAIRO_STATUS_SUCCESS)
        out.push_back({std::move(png), 0, 0});
      continue;
    }
    // A plain entry has a 40-byte header with its bit depth at offset 14. Only 32-bit pictures are
    // accepted, and all n * n * 4 pixel bytes must lie within the file.
    if (off + 40 + size_t(n) * n * 4 > d.size() || Le16(d, off + 14) != 32) continue;
    Surface s(n, n);
    for (int y = 0; y < n; ++y) {
      uint32_t* row = s.row(y);
      for (int x = 0; x < n; ++x) {
        uint32_t p = Le32(d, off + 40 + (size_t(n - 1 - y) * n + x) * 4);
        uint32_t a = p >> 24;
        // cairo's ARGB pixels hold colour already multiplied by alpha. The 127 makes the division
        // round to nearest: 200 at alpha 128 gives (25600 + 127) / 255 = 100.
        auto pm = [a](uint32_t v) { return (v * a + 127) / 255; };
        row[x] = a << 24 | pm((p >> 16) & 255) << 16 | pm((p >> 8) & 255) << 8 | pm(p & 255);
      }
    }
    // The pixels were written behind cairo's back, so it must be told before the surface is used
    // as a source.
    cairo_surface_mark_dirty(s.get());
    out.push_back({std::move(s), Le16(d, e + 4), Le16(d, e + 6)});
  }
  return out;
}

// Steps from chunk to chunk after the 12-byte RIFF header and returns the bytes of the first
// complete "data" chunk, or nothing if there is none. The format chunk is not looked at, so the
// bytes come back uninterpreted.
std::vector<uint8_t> ReadWaveSamples(const std::string& path) {
  std::vector<uint8_t> d = ReadAll(path);
  for (size_t p = 12; p + 8 <= d.size();) {
    uint32_t n = Le32(d, p + 4);
    if (std::equal(d.begin() + p, d.begin() + p + 4, "data") && p + 8 + n <= d.size())
      return std::vector<uint8_t>(d.begin() + p + 8, d.begin() + p + 8 + n);
    // Chunks start on even offsets, so an odd length has one pad byte after it: a 5-byte chunk
    // advances p by 8 + 5 + 1 = 14.
    p += 8 + n + (n & 1);
  }
  return {};
}

// One sounding note: the index of its track chunk, its MIDI key, and its start and end in ticks
// from the beginning of the track.
struct NoteSpan {
  int track, key, start, end;
};

// Notes of a Standard MIDI File (ticks), for the piano roll; empty when malformed.
std::vector<NoteSpan> ReadMidiNotes(const std::string& path, int* endTick) {
  std::vector<NoteSpan> notes;
  std::vector<uint8_t> d = ReadAll(path);
  *endTick = 0;
  if (d.size() < 14 || !std::equal(d.begin(), d.begin() + 4, "MThd")) return notes;
  int tracks = d[10] << 8 | d[11];
  size_t p = 14;
  for (int t = 0; t < tracks && p + 8 <= d.size(); ++t) {
    size_t n = size_t(d[p + 4]) << 24 | d[p + 5] << 16 | d[p + 6] << 8 | d[p + 7];
    size_t q = p + 8, end = std::min(d.size(), q + n);
    // Tick at which each key went down, or -1 while it is up. The table is per track and ignores
    // channels, so a second note-on for a held key replaces the first start.
    int tick = 0, start[128];
    std::fill(std::begin(start), std::end(start), -1);
    uint8_t status = 0;
    // Reads a variable-length number, seven bits per byte with the high bit meaning "more
    // follows": 0x81 0x48 gives 1 * 128 + 72 = 200. It stops at the track's end or after four
    // bytes, which keeps the value within a positive int.
    auto vlq = [&]() {
      int v = 0;
      for (int k = 0; k < 4 && q < end; ++k) {
        uint8_t b = d[q++];
        v = v << 7 | (b & 0x7F);
        if (!(b & 0x80)) break;
      }
      return v;
    };
    while (q < end) {
      tick += vlq();
      if (q >= end) break;
      uint8_t b = d[q];
      // Meta events carry their own length and are stepped over without touching the running
      // status. Type 0x2F ends the track; its delta time has already been added, so trailing
      // silence counts towards endTick.
      if (b == 0xFF) {
        uint8_t type = q + 1 < end ? d[q + 1] : 0;
        q += 2;
        int len = vlq();
        q += size_t(len);
        if (type == 0x2F) break;
        continue;
      }
      // A byte below 0x80 here is already data, and the previous status stays in force (running
      // status).
      if (b & 0x80) {
        status = b;
        ++q;
      }
      uint8_t k = q < end ? d[q++] : 0;
      uint8_t v = 0;
      // Program change (0xC0) and channel pressure (0xD0) have one data byte; masking with 0xE0
      // catches both. Reading a second byte for them would put the rest of the track out of step.
      if ((status & 0xE0) != 0xC0 && q < end) v = d[q++];
      if ((status & 0xF0) == 0x90 && v) start[k & 127] = tick;
      // A note-on with velocity 0 counts as a note-off. A release without a matching start is
      // ignored, and a note still held when the track ends is never recorded.
      if (((status & 0xF0) == 0x80 || ((status & 0xF0) == 0x90 && !v)) && start[k & 127] >= 0) {
        notes.push_back({t, k, start[k & 127], tick});
        start[k & 127] = -1;
      }
    }
    *endTick = std::max(*endTick, tick);
    // The next track is found from the declared length and not from q, so stopping early inside
    // one track does not disturb the following one.
    p += 8 + n;
  }
  return notes;
}

// The page being drawn, together with the asset folder it reads from. Data and Res return nothing
// for an unreadable file, and callers test that before they call Put.
class Sheet {
 public:
  Sheet(const std::string& dir, int w, int h) : m_dir(dir), m_surface(w, h), m_c(m_surface) {
    VerticalGradient(m_c, 0, h, Hex(0xF4F1EA), Hex(0xE8E3D8));
    cairo_paint(m_c);
  }
  cairo_t* c() { return m_c; }
  std::optional<Rgb> Data(const std::string& name) {
    return ReadBitmap(m_dir + "/data2/" + name + ".dat");
  }
  std::optional<Rgb> Res(const std::string& name) {
    return ReadBitmap(m_dir + "/resources/" + name + ".bmp");
  }
  const std::string& dir() const { return m_dir; }

  // Draws a picture; keyed pictures leave the key out.
  void Put(const Rgb& img, double x, double y, double scale = 1.0, bool keyed = false, int sx = 0,
           int sy = 0, int sw = -1, int sh = -1) {
    // A negative sw or sh stands for the full width or height, so a plain call draws the whole
    // picture, and sx and sy pick one cell out of a strip.
    Rgb part = img.Crop(sx, sy, sw < 0 ? img.w : sw, sh < 0 ? img.h : sh);
    Surface s(part.w, part.h);
    for (int yy = 0; yy < part.h; ++yy) {
      uint32_t* r = s.row(yy);
      for (int xx = 0; xx < part.w; ++xx) {
        // Only an exact match with the key becomes transparent; every other pixel is made fully
        // opaque.
        uint32_t p = part.at(xx, yy);
        r[xx] = keyed && p == kKey ? 0 : 0xFF000000u | p;
      }
    }
    cairo_surface_mark_dirty(s.get());
    cairo_save(m_c);
    cairo_translate(m_c, x, y);
    cairo_scale(m_c, scale, scale);
    cairo_set_source_surface(m_c, s.get(), 0, 0);
    // The filter belongs to the current source, so it has to be set after the source. From 2x
    // upwards pixels stay as hard squares for inspection; smaller scales are smoothed.
    cairo_pattern_set_filter(cairo_get_source(m_c),
                             scale >= 2 ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
    cairo_paint(m_c);
    cairo_restore(m_c);
  }
  void Heading(const std::string& text, double x, double y) {
    DrawText(m_c, text, x, y, 26, pal::ink);
  }
  void Note(const std::string& text, double x, double y) {
    DrawText(m_c, text, x, y, 15, pal::inkSoft);
  }
  // Returns 0 on success and 1 when the PNG cannot be written.
  int Write(const std::string& png) {
    cairo_surface_flush(m_surface.get());
    return cairo_surface_write_to_png(m_surface.get(), png.c_str()) == CAIRO_STATUS_SUCCESS ? 0 : 1;
  }

 private:
  std::string m_dir;
  // Must stay declared before m_c: members are constructed in this order, and the context is made
  // from the surface.
  Surface m_surface;
  Ctx m_c;
};

// Builds an asset name from a letter and two two-digit numbers: ('s', 1, 26) gives "s0126". The
// remainders keep each number to two digits, so the name fits the buffer.
std::string Id(char letter, int a, int b) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%c%02d%02d", letter, a % 100, b % 100);
  return buf;
}

// The book screen as the program paints it: bands, scene with stickers and corners, buttons.
void BookScreen(Sheet& sh, double x0, double y0) {
  auto bands = sh.Data(TOP_BOTTOM_BANDS_FILE), sides = sh.Data(LEFT_RIGHT_BANDS_FILE),
       scene = sh.Data(BACKGROUND_FILES[1]);
  // Without the frame or the scene nothing is drawn; the smaller parts below are each optional.
  if (!bands || !sides || !scene) return;
  // Each strip holds two cells: the bands are stacked, the sides stand next to each other. The
  // frame is 90 pixels thick, so the lower band starts at 768 - 90 = 678 and the right side at
  // 1024 - 90 = 934.
  sh.Put(*bands, x0, y0, 1, false, 0, 0, 1024, 90);
  sh.Put(*bands, x0, y0 + 678, 1, false, 0, 90, 1024, 90);
  sh.Put(*sides, x0, y0 + 90, 1, false, 0, 0, 90, 588);
  sh.Put(*sides, x0 + 934, y0 + 90, 1, false, 90, 0, 90, 588);
  sh.Put(*scene, x0 + 90, y0 + 90);
  const struct {
    int sheet, slot, x, y;
  } placed[] = {
      {1, 1, 90, 380},  {3, 1, 80, 40},   {3, 11, 300, 70},  {5, 1, 600, 420}, {2, 8, 240, 330},
      {4, 1, 420, 430}, {7, 7, 560, 260}, {8, 23, 380, 200}, {6, 2, 700, 300}, {1, 26, 520, 90},
  };
  for (const auto& p : placed)
    if (auto s = sh.Data(Id('s', p.sheet, p.slot)))
      sh.Put(*s, x0 + 90 + p.x, y0 + 90 + p.y, 1, true);
  // The corners go on after the stickers so that they cover any sticker reaching into them. 836
  // and 580 are the 844 x 588 scene less the 8-pixel piece.
  if (auto corners = sh.Data(CORNERS_FILE)) {
    const int cx[4] = {0, 836, 0, 836}, cy[4] = {0, 0, 580, 580};
    for (int k = 0; k < 4; ++k)
      sh.Put(*corners, x0 + 90 + cx[k], y0 + 90 + cy[k], 1, true, 8 * k, 0, 8, 8);
  }
  // Button 3 is shown from its second cell, and the first tab likewise below, so the screen
  // displays both looks at once.
  for (int i = 0; i < 8; ++i) {
    const PanelPlace& p = COMMAND_BUTTON_PLACES[i];
    if (auto b = sh.Data(COMMAND_BUTTON_FILES[i]))
      sh.Put(*b, x0 + p.x, y0 + p.y, 1, false, 0, i == 3 ? p.h : 0, p.w, p.h);
  }
  for (int k = 0; k < 8; ++k) {
    const PanelPlace& p = CATEGORY_TAB_PLACES[k];
    if (auto b = sh.Data(Id('b', 0, k + 4)))
      sh.Put(*b, x0 + p.x, y0 + p.y, 1, false, 0, k == 0 ? 65 : 0, 60, 65);
  }
  for (int s = 1; s <= 28; ++s) {
    // Slots count from 1 in file names but from 0 in the table. Slot 4 shows its last cell and
    // slot 6 its second.
    PanelPlace p = STICKER_SLOT_PLACES[s - 1];
    int cell = s == 4 ? 3 : s == 6 ? 1 : 0;
    if (auto b = sh.Data(Id('b', 1, s)))
      sh.Put(*b, x0 + p.x, y0 + p.y, 1, false, cell * 60, 0, 60, 60);
  }
  if (auto label = sh.Data(PAGE_LABEL_FILE))
    sh.Put(*label, x0 + PAGE_LABEL_PLACE.x, y0 + PAGE_LABEL_PLACE.y, 1, false, 0, 40, 196, 40);
}

void TitleScreen(Sheet& sh, double x0, double y0, double scale) {
  auto tile = sh.Data(TITLE_PATTERN_FILE), title = sh.Data(TITLE_PICTURE_FILE),
       start = sh.Data(START_BUTTON_FILE);
  if (!tile || !title || !start) return;
  // The screen is put together at full size and scaled once at the end, so tile, title and button
  // shrink together without seams.
  Rgb screen = Tiled(tile->Crop(0, 0, 8, 8), 1024, 768);
  screen.Paste(*title, kTitleX, kTitleY);
  screen.Paste(start->Crop(0, 0, 124, 50), kStartX, kStartY);
  sh.Put(screen, x0, y0, scale);
}

// The two screens, the goodbye box and the three scenes, side by side at the top.
void Screens(Sheet& sh) {
  sh.Heading("Book screen (m0006, m0003, p0001, b-buttons, b0017, m0002, stickers)", 30, 100);
  BookScreen(sh, 30, 116);
  sh.Heading("Title screen (m0001 tiled, m0005, b0013)", 1090, 100);
  TitleScreen(sh, 1090, 116, 0.5);
  sh.Heading("Goodbye (EndingScrnDialogBkg + QuitButtonUp)", 1640, 100);
  if (auto e = sh.Res("EndingScrnDialogBkg")) {
    Rgb end = *e;
    if (auto q = sh.Res("QuitButtonUp"))
      end.Paste(*q, ENDING_DIALOG_BUTTON.x, ENDING_DIALOG_BUTTON.y);
    sh.Put(end, 1640, 116, 0.5);
  }
  sh.Heading("Scenes p0000, p0001, p0002", 1090, 540);
  for (int i = 0; i < 3; ++i)
    if (auto p = sh.Data(BACKGROUND_FILES[i])) sh.Put(*p, 1090 + i * 550, 556, 0.62);
}

// Stickers on grey so the die-cut edge shows; the key is left out.
void Stickers(Sheet& sh, double y) {
  cairo_t* c = sh.c();
  sh.Heading("Stickers s0101 - s0828 (96 x 96 on the key)", 30, y);
  cairo_rectangle(c, 30, y + 14, 28 * 96 + 16, 8 * 98 + 16);
  SetColor(c, Hex(0x9BA3AF));
  cairo_fill(c);
  for (int s = 1; s <= 8; ++s)
    for (int k = 1; k <= 28; ++k)
      if (auto st = sh.Data(Id('s', s, k)))
        sh.Put(*st, 38 + (k - 1) * 96, y + 22 + (s - 1) * 98, 1, true);
}

// Every sheet slot in its normal cell, and sheet 1's in all four states.
void SheetSlots(Sheet& sh, double y) {
  sh.Heading("Sheet slots b0101 - b0828 (normal cells; sheet 1 below in all four states)", 30, y);
  for (int s = 1; s <= 8; ++s)
    for (int k = 1; k <= 28; ++k)
      if (auto b = sh.Data(Id('b', s, k)))
        sh.Put(*b, 30 + (k - 1) * 62, y + 14 + (s - 1) * 62, 1, false, 0, 0, 60, 60);
  // Eleven whole strips are what the page holds: the last ends at 30 + 10 * 246 + 240 = 2730 of
  // 2760.
  for (int k = 1; k <= 11; ++k)
    if (auto b = sh.Data(Id('b', 1, k))) sh.Put(*b, 30 + (k - 1) * 246, y + 14 + 8 * 62 + 8);
}

// The command buttons, tabs and Start in both states, the page labels, corners and tile.
void Buttons(Sheet& sh, double y) {
  sh.Heading("Command buttons, tabs, Start (up | down)", 30, y);
  // x runs on from the buttons into the tabs and moves only when a file was read, so missing
  // pictures close up here and leave no hole.
  double x = 30;
  for (int i = 0; i < 8; ++i) {
    if (auto b = sh.Data(COMMAND_BUTTON_FILES[i])) {
      const PanelPlace& p = COMMAND_BUTTON_PLACES[i];
      sh.Put(*b, x, y + 14, 1, false, 0, 0, p.w, p.h);
      sh.Put(*b, x + p.w + 4, y + 14, 1, false, 0, p.h, p.w, p.h);
      sh.Note(COMMAND_BUTTON_FILES[i], x, y + 14 + p.h + 18);
      x += 2 * p.w + 24;
    }
  }
  for (int k = 0; k < 8; ++k)
    if (auto b = sh.Data(Id('b', 0, k + 4))) {
      sh.Put(*b, x, y + 14, 1, false, 0, 0, 60, 65);
      sh.Put(*b, x + 64, y + 14, 1, false, 0, 65, 60, 65);
      x += 140;
    }
  if (auto b = sh.Data(START_BUTTON_FILE)) {
    sh.Put(*b, 30, y + 110, 1, false, 0, 0, 124, 50);
    sh.Put(*b, 160, y + 110, 1, false, 0, 50, 124, 50);
  }
  // Two rows of thirteen: label 15 lands in column 2 of row 1 and is cut from y = 600 of the
  // strip.
  if (auto label = sh.Data(PAGE_LABEL_FILE))
    for (int i = 0; i < 26; ++i)
      sh.Put(*label, 30 + (i % 13) * 200, y + 172 + (i / 13) * 44, 1, false, 0, 40 * i, 196, 40);
  if (auto corners = sh.Data(CORNERS_FILE)) {
    sh.Note("m0002 x6", 30, y + 285);
    sh.Put(*corners, 30, y + 295, 6, true);
  }
  if (auto tile = sh.Data(TITLE_PATTERN_FILE)) {
    sh.Note("m0001 8x8 block x6, and repeated", 260, y + 285);
    sh.Put(*tile, 260, y + 295, 6, false, 0, 0, 8, 8);
    sh.Put(Tiled(tile->Crop(0, 0, 8, 8), 96, 48), 320, y + 295, 1);
  }
}

// The dialogs with their OK button in place, and the OK and Quit buttons.
void Dialogs(Sheet& sh, double y) {
  sh.Heading("Dialogs (with OKButtonUp in place), OK and Quit buttons", 30, y);
  const char* dialogs[6] = {"AboutDialogBkg",   "FlipStkrDialogBkg", "MoveStkrDialogBkg",
                            "NewStkrDialogBkg", "NoMoreDialogBkg",   "RemoveStkrDialogBkg"};
  auto ok = sh.Res("OKButtonUp");
  for (int i = 0; i < 6; ++i)
    if (auto d = sh.Res(dialogs[i])) {
      Rgb pic = *d;
      if (ok) pic.Paste(*ok, SMALL_DIALOG_BUTTON.x, SMALL_DIALOG_BUTTON.y);
      sh.Put(pic, 30 + i * 370, y + 14);
    }
  const char* buttons[4] = {"OKButtonUp", "OKButtonDown", "QuitButtonUp", "QuitButtonDown"};
  for (int i = 0; i < 4; ++i)
    if (auto b = sh.Res(buttons[i])) sh.Put(*b, 2260 + (i % 2) * 140, y + 14 + (i / 2) * 70);
}

// The cursors on light and dark with their hot spots, and every size of the icon.
void CursorsAndIcons(Sheet& sh, const std::string& dir, double y) {
  cairo_t* c = sh.c();
  sh.Heading(
      "Cursors x2 (hot spot in red, on light and dark), icon 16 / 32 / 48 / 256 (at half size)", 30,
      y);
  const char* cursors[6] = {"ArrowCursor", "HandCursor",   "HandCursor2",
                            "HourCursor",  "RemoveCursor", "FlipCursor"};
  for (int i = 0; i < 6; ++i) {
    std::vector<IconPicture> pics = ReadIconDir(dir + "/resources/" + cursors[i] + ".cur");
    if (pics.empty()) continue;
    for (int bg = 0; bg < 2; ++bg) {
      double cx = 30 + i * 160 + bg * 72, cy = y + 14;
      cairo_rectangle(c, cx, cy, 68, 68);
      SetColor(c, bg ? Hex(0x203050) : Hex(0xFFFFFF));
      cairo_fill(c);
      cairo_save(c);
      cairo_translate(c, cx + 2, cy + 2);
      cairo_scale(c, 2, 2);
      cairo_set_source_surface(c, pics[0].image.get(), 0, 0);
      cairo_pattern_set_filter(cairo_get_source(c), CAIRO_FILTER_NEAREST);
      cairo_paint(c);
      cairo_restore(c);
      // The dot sits in the middle of the doubled hot-spot pixel: hotX = 5 covers 10 to 12 in the
      // enlarged picture, hence 2 * 5 + 1 = 11, plus the 2-pixel margin.
      cairo_arc(c, cx + 2 + 2 * pics[0].hotX + 1, cy + 2 + 2 * pics[0].hotY + 1, 2, 0, 2 * M_PI);
      SetColor(c, Hex(0xFF2020));
      cairo_fill(c);
    }
    sh.Note(cursors[i], 30 + i * 160, y + 100);
  }
  std::vector<IconPicture> icons = ReadIconDir(dir + "/resources/Vellora2.ico");
  double x = 1000;
  for (IconPicture& ic : icons) {
    // The large entry at half size; the small ones at 1x and 2x.
    const bool large = ic.image.w() > 64;
    for (int zoom = 1; zoom <= (large ? 1 : 2); ++zoom) {
      const double scale = large ? 0.5 : zoom;
      cairo_save(c);
      cairo_translate(c, x, y + 14);
      cairo_scale(c, scale, scale);
      cairo_set_source_surface(c, ic.image.get(), 0, 0);
      if (!large) cairo_pattern_set_filter(cairo_get_source(c), CAIRO_FILTER_NEAREST);
      cairo_paint(c);
      cairo_restore(c);
      x += ic.image.w() * scale + 14;
    }
  }
}

// Each sound's waveform, as wide as the sound is long.
void Sounds(Sheet& sh, const std::string& dir, double y) {
  cairo_t* c = sh.c();
  sh.Heading("Sounds (8-bit, 22 050 Hz; width = length)", 30, y);
  const char* sounds[6] = {"ClearWAVE",  "FlipWAVE",  "PeelWAVE",
                           "RemoveWAVE", "StickWAVE", "SelectWAVE"};
  double sx = 30;
  for (const char* s : sounds) {
    std::vector<uint8_t> smp = ReadWaveSamples(dir + "/resources/" + s + ".wav");
    // Twelve samples share one pixel of width, and a short or missing sound still gets a box 150
    // wide to hold its caption.
    double w = std::max(150.0, smp.size() / 12.0);
    cairo_rectangle(c, sx, y + 14, w, 90);
    SetColor(c, Hex(0xFFFFFF));
    cairo_fill(c);
    SetColor(c, pal::bandBottom);
    cairo_set_line_width(c, 1);
    for (size_t i = 0; i < smp.size(); ++i) {
      // Samples are unsigned with silence at 128. The factor 0.35 keeps the extremes inside the
      // 90-pixel box: 255 rises 44.45 above the middle and 0 falls 44.8 below it.
      double px = sx + i / 12.0, py = y + 14 + 45 - (smp[i] - 128) * 0.35;
      // A new line starts every twelve samples, so each pixel column is a separate piece of one
      // path that is stroked once at the end.
      if (i % 12 == 0)
        cairo_move_to(c, px, py);
      else
        cairo_line_to(c, px, py);
    }
    cairo_stroke(c);
    sh.Note(std::string(s) + " " + std::to_string(smp.size()) + " bytes", sx, y + 124);
    sx += w + 20;
  }
}

// The music as a piano roll.
void Music(Sheet& sh, const std::string& dir, double y) {
  cairo_t* c = sh.c();
  sh.Heading("Music: Vellora2.mid (piano roll, one colour per track)", 30, y);
  int endTick = 0;
  std::vector<NoteSpan> notes = ReadMidiNotes(dir + "/Vellora2.mid", &endTick);
  cairo_rectangle(c, 30, y + 14, 2700, 200);
  SetColor(c, Hex(0xFFFFFF));
  cairo_fill(c);
  const Color trackColours[4] = {pal::orange, pal::red, pal::green, pal::bandBottom};
  for (const NoteSpan& n : notes) {
    // Guards the divisions by endTick below.
    if (endTick <= 0) break;
    // Time is stretched to fill 2700 pixels whatever the length of the music; very short notes are
    // kept at least one pixel wide.
    double nx = 30 + 2700.0 * n.start / endTick,
           nw = std::max(1.0, 2700.0 * (n.end - n.start) / endTick);
    // Three pixels per semitone, counted upwards from key 24: key 60 lies 36 * 3 = 108 above the
    // bottom of the box.
    double ny = y + 14 + 200 - (n.key - 24) * 3.0;
    cairo_rectangle(c, nx, ny, nw, 2.5);
    SetColor(c, trackColours[n.track % 4]);
    cairo_fill(c);
  }
  sh.Note(std::to_string(notes.size()) + " notes, " + std::to_string(endTick) + " ticks", 30,
          y + 236);
}

}  // namespace

// Draws all sections and returns the result of Write. Missing assets do not change that result.
int WritePreview(const std::string& dir, const std::string& png) {
  const int W = 2760, H = 3800;
  Sheet sh(dir, W, H);
  DrawText(sh.c(), "Vellora 2 - every generated asset", 30, 48, 36, pal::ink);
  Screens(sh);
  // Each step of y is a fixed height reserved for the section just drawn, so a section that grows
  // needs its step, and perhaps H, raised. The last caption falls at 3452 + 236 = 3688 of 3800.
  double y = 930;
  Stickers(sh, y);
  y += 830;
  SheetSlots(sh, y);
  y += 14 + 9 * 62 + 40;
  Buttons(sh, y);
  y += 390;
  Dialogs(sh, y);
  y += 400;
  CursorsAndIcons(sh, dir, y);
  y += 140;
  Sounds(sh, dir, y);
  y += 150;
  Music(sh, dir, y);
  return sh.Write(png);
}

}  // namespace gen
