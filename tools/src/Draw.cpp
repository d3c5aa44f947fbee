/*
 * Turns colours, shapes, text and emoji into cairo calls on a context the caller owns. Text goes
 * through UseTextFont and Layout, both to measure and to paint, so DrawWrapped can break lines by
 * TextWidth and trust DrawText to match. Emoji are cut from the colour font once per thread, kept
 * in a map and then painted scaled. Both routes take their faces from Fonts() and call NoteInput,
 * which records the font for the job running on that thread.
 */
#include "Draw.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SFNT_NAMES_H

#include "Inputs.h"

#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace gen {

// Dividing by 255 makes a full byte exactly 1.0: 0xFFA53B gives r 1.0, g 165/255 = 0.647, b 59/255
// = 0.231. Bits above the low 24 are ignored; alpha comes separately.
Color Hex(uint32_t rgb, double a) {
  return Color{((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0, a};
}
// t is not clamped: 0 gives a, 1 gives b, and 0.25 keeps three quarters of a. Alpha is blended as
// well.
Color Mix(Color a, Color b, double t) {
  return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
               a.a + (b.a - a.a) * t};
}
void SetColor(cairo_t* c, Color col) { cairo_set_source_rgba(c, col.r, col.g, col.b, col.a); }

namespace pal {
// These are set by calls to Hex during static initialisation, so a static initialiser in another
// source file must not rely on them.
const Color bandTop = Hex(0x4F8EE6);
const Color bandBottom = Hex(0x3A72CF);
const Color bandDot = Hex(0xFFFFFF, 0.10);
const Color stitch = Hex(0xFFFFFF, 0.55);
const Color rim = Hex(0xFFF7E8);
const Color card = Hex(0xFFF9EE);
const Color cardEdge = Hex(0xF3C98B);
const Color cardShadow = Hex(0x1E3F7A, 0.35);
const Color ink = Hex(0x2D3A5C);
const Color inkSoft = Hex(0x7C86A2);
const Color orange = Hex(0xFFA53B);
const Color orangeDark = Hex(0xE07B1A);
const Color yellow = Hex(0xFFD54F);
const Color green = Hex(0x5CCB5F);
const Color greenDark = Hex(0x2E9A3F);
const Color red = Hex(0xF2665A);
const Color redDark = Hex(0xC8423A);
const Color sky = Hex(0x8FD3FF);
}  // namespace pal

// Only adds a closed outline to the current path; the caller fills, strokes or clips it.
void RoundedRect(cairo_t* c, double x, double y, double w, double h, double r) {
  // A radius over half the shorter side would make the corner arcs overlap. With w 100, h 20 and r
  // 16 it becomes 10, which gives a pill.
  r = std::min(r, std::min(w, h) / 2);
  // Without a new sub-path, cairo_arc would draw a line from the current point to the first
  // corner. The straight sides come from that same joining between the four arcs.
  cairo_new_sub_path(c);
  cairo_arc(c, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(c, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(c, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(c, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(c);
}

// Sets the source and paints nothing. y0 and y1 are positions in user space, not relative to the
// shape, so callers pass the shape's own top and bottom.
void VerticalGradient(cairo_t* c, double y0, double y1, Color top, Color bottom) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_set_source(c, p);
  // The context holds its own reference, so this drops only the local one.
  cairo_pattern_destroy(p);
}

void StitchRect(cairo_t* c, double x, double y, double w, double h, double r, Color col,
                double width) {
  cairo_save(c);
  RoundedRect(c, x, y, w, h, r);
  double dash[2] = {5.0, 4.0};
  cairo_set_dash(c, dash, 2, 0);
  cairo_set_line_width(c, width);
  // Round caps lengthen each dash by half the line width at both ends: at width 1.6 a dash of 5
  // shows as 6.6 and the gap of 4 as 2.4.
  cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
  SetColor(c, col);
  cairo_stroke(c);
  cairo_restore(c);
}

// ---- fonts -------------------------------------------------------------------------------

namespace {

struct ThreadFonts {
  FT_Library lib = nullptr;
  FT_Face emoji = nullptr;
  FT_Face text = nullptr;
  cairo_font_face_t* textFace = nullptr;
  std::map<uint32_t, std::unique_ptr<Surface>> glyphs;

  ThreadFonts() {
    // FreeType calls return 0 on success, so a true condition here means failure.
    if (FT_Init_FreeType(&lib)) throw std::runtime_error("FreeType init failed");
    if (FT_New_Face(lib, VELLORA_EMOJI_FONT, 0, &emoji))
      throw std::runtime_error("cannot open " VELLORA_EMOJI_FONT);
    // The colour font carries a single bitmap strike; pixel sizes cannot be set.
    if (emoji->num_fixed_sizes < 1 || FT_Select_Size(emoji, 0))
      throw std::runtime_error("emoji font has no bitmap strike");
    if (FT_New_Face(lib, VELLORA_TEXT_FONT, 0, &text))
      throw std::runtime_error("cannot open " VELLORA_TEXT_FONT);
    textFace = cairo_ft_font_face_create_for_ft_face(text, 0);
  }
  // Never destroyed: cairo's shared font caches may outlive the thread that made a face,
  // and releasing the FreeType face under them would leave them dangling.
};

ThreadFonts& Fonts() {
  // Built on a thread's first use. If the constructor throws, the pointer counts as uninitialised
  // and the next call tries again.
  thread_local ThreadFonts* fonts = new ThreadFonts;
  return *fonts;
}

// Changes the context's font state, so callers wrap it in cairo_save and cairo_restore.
void UseTextFont(cairo_t* c, double size) {
  NoteInput(kTextFont);
  cairo_set_font_face(c, Fonts().textFace);
  cairo_set_font_size(c, size);
  cairo_font_options_t* o = cairo_font_options_create();
  // Unhinted outlines and unrounded metrics keep advances proportional to size, so text does not
  // shift to whole-pixel steps.
  cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(c, o);
  cairo_font_options_destroy(o);
}

std::vector<uint32_t> Utf8ToCodepoints(const std::string& s) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < s.size();) {
    unsigned char ch = s[i];
    uint32_t cp;
    int n;
    if (ch < 0x80) {
      cp = ch;
      n = 1;
    } else if ((ch >> 5) == 6) {
      cp = ch & 0x1F;
      n = 2;
    } else if ((ch >> 4) == 14) {
      cp = ch & 0x0F;
      n = 3;
    } else {
      cp = ch & 0x07;
      n = 4;
    }
    // Each following byte adds six bits: C3 A9 starts as 3, then 3 << 6 | 0x29 gives E9. The size
    // check stops a sequence cut off at the end of the string from reading past it.
    for (int k = 1; k < n && i + k < s.size(); ++k) cp = cp << 6 | (s[i + k] & 0x3F);
    out.push_back(cp);
    i += n;
  }
  return out;
}

// Glyph run for a UTF-8 string, laid out with the font's advances (no shaping needed for
// the Latin texts of the book).
std::vector<cairo_glyph_t> Layout(cairo_t* c, const std::string& text, double x, double y,
                                  double* advance) {
  // Takes the font and size from the context, so UseTextFont must have run first.
  cairo_scaled_font_t* sf = cairo_get_scaled_font(c);
  FT_Face face = cairo_ft_scaled_font_lock_face(sf);
  std::vector<cairo_glyph_t> glyphs;
  double pen = x;
  for (uint32_t cp : Utf8ToCodepoints(text)) {
    unsigned long index = FT_Get_Char_Index(face, cp);
    cairo_glyph_t g{index, pen, y};
    glyphs.push_back(g);
    cairo_text_extents_t e;
    cairo_glyph_extents(c, &glyphs.back(), 1, &e);
    pen += e.x_advance;
  }
  cairo_ft_scaled_font_unlock_face(sf);
  if (advance) *advance = pen - x;
  return glyphs;
}

}  // namespace

double TextWidth(cairo_t* c, const std::string& text, double size) {
  cairo_save(c);
  UseTextFont(c, size);
  double w = 0;
  Layout(c, text, 0, 0, &w);
  cairo_restore(c);
  return w;
}

void DrawText(cairo_t* c, const std::string& text, double x, double baseline, double size,
              Color fill, Align align, Color outline, double outlineWidth) {
  cairo_save(c);
  UseTextFont(c, size);
  double w = 0;
  Layout(c, text, 0, 0, &w);
  // The first layout only measures. Centred at x 78 with a width of 48, the run starts at 54.
  double x0 = align == Align::Center ? x - w / 2 : x;
  std::vector<cairo_glyph_t> g = Layout(c, text, x0, baseline, nullptr);
  if (outlineWidth > 0) {
    cairo_glyph_path(c, g.data(), int(g.size()));
    SetColor(c, outline);
    // A stroke straddles the glyph edge and the fill painted next covers its inner half, so
    // doubling the width leaves outlineWidth visible outside.
    cairo_set_line_width(c, outlineWidth * 2);
    cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(c);
  }
  SetColor(c, fill);
  cairo_show_glyphs(c, g.data(), int(g.size()));
  cairo_restore(c);
}

double DrawWrapped(cairo_t* c, const std::string& text, double cx, double top, double maxWidth,
                   double size, Color fill, double lineGap) {
  std::vector<std::string> words;
  std::string cur;
  for (char ch : text) {
    if (ch == ' ') {
      if (!cur.empty()) words.push_back(cur);
      cur.clear();
    } else {
      cur += ch;
    }
  }
  if (!cur.empty()) words.push_back(cur);
  std::vector<std::string> lines;
  std::string line;
  for (const std::string& w : words) {
    std::string trial = line.empty() ? w : line + " " + w;
    // A word wider than maxWidth still gets a line of its own and sticks out, because an empty
    // line accepts any word.
    if (!line.empty() && TextWidth(c, trial, size) > maxWidth) {
      lines.push_back(line);
      line = w;
    } else {
      line = trial;
    }
  }
  if (!line.empty()) lines.push_back(line);
  // A last word alone on its line looks like a slip: it takes its neighbour along when the
  // two fit, so the eye reads the end as one phrase.
  if (lines.size() >= 2 && lines.back().find(' ') == std::string::npos) {
    std::string& before = lines[lines.size() - 2];
    const size_t cut = before.rfind(' ');
    // With "one two three" above "four", the lines become "one two" and "three four". A line above
    // that holds a single word is left alone, as taking it would empty that line.
    if (cut != std::string::npos) {
      const std::string joined = before.substr(cut + 1) + " " + lines.back();
      if (TextWidth(c, joined, size) <= maxWidth) {
        lines.back() = joined;
        before.erase(cut);
      }
    }
  }
  // At size 20 and lineGap 1.25 the step is 25: three lines have baselines at top + 20, + 45 and +
  // 70, and 75 is returned. Empty text draws nothing and returns 0.
  double step = size * lineGap;
  for (size_t i = 0; i < lines.size(); ++i)
    DrawText(c, lines[i], cx, top + size + step * double(i), size, fill, Align::Center);
  return step * double(lines.size());
}

// ---- emoji -------------------------------------------------------------------------------

std::string FontNameRecord(FontFile font, unsigned nameId) {
  // Reads the face without NoteInput, so looking up a name does not count as drawing with the
  // font.
  FT_Face face = font == FontFile::Emoji ? Fonts().emoji : Fonts().text;
  for (FT_UInt i = 0, n = FT_Get_Sfnt_Name_Count(face); i < n; ++i) {
    FT_SfntName name{};
    // Windows platform, Unicode BMP, U.S. English: UTF-16 big-endian.
    if (FT_Get_Sfnt_Name(face, i, &name) || name.platform_id != 3 || name.encoding_id != 1 ||
        name.language_id != 0x409 || name.name_id != nameId)
      continue;
    std::string text;
    // Takes two bytes at a time: 00 41 becomes 'A', and a unit of 128 or more becomes '?'.
    for (FT_UInt k = 0; k + 1 < name.string_len; k += 2) {
      const unsigned code = unsigned(name.string[k]) << 8 | name.string[k + 1];
      text += code < 128 ? char(code) : '?';
    }
    return text;
  }
  return "";
}

const Surface& EmojiGlyph(uint32_t cp) {
  // Noted before the cache lookup, since a later job on this thread may find the glyph already
  // cached and must still be credited with the font.
  NoteInput(kEmojiFont);
  ThreadFonts& f = Fonts();
  auto it = f.glyphs.find(cp);
  if (it != f.glyphs.end()) return *it->second;
  auto surf = std::make_unique<Surface>();
  FT_UInt index = FT_Get_Char_Index(f.emoji, cp);
  if (index && !FT_Load_Glyph(f.emoji, index, FT_LOAD_COLOR) &&
      f.emoji->glyph->bitmap.pixel_mode == FT_PIXEL_MODE_BGRA) {
    const FT_Bitmap& bm = f.emoji->glyph->bitmap;
    // The box starts inside out, so x1 stays -1 when no pixel has alpha above 8, and the surface
    // is then left empty.
    int x0 = int(bm.width), y0 = int(bm.rows), x1 = -1, y1 = -1;
    for (int y = 0; y < int(bm.rows); ++y)
      for (int x = 0; x < int(bm.width); ++x)
        if (bm.buffer[size_t(y) * bm.pitch + x * 4 + 3] > 8) {
          x0 = std::min(x0, x);
          y0 = std::min(y0, y);
          x1 = std::max(x1, x);
          y1 = std::max(y1, y);
        }
    if (x1 >= x0) {
      *surf = Surface(x1 - x0 + 1, y1 - y0 + 1);
      for (int y = y0; y <= y1; ++y) {
        uint32_t* r = surf->row(y - y0);
        // The strike is premultiplied BGRA, the same layout as cairo's ARGB32.
        const uint8_t* src = bm.buffer + size_t(y) * bm.pitch + x0 * 4;
        for (int x = 0; x <= x1 - x0; ++x)
          r[x] = uint32_t(src[4 * x]) | uint32_t(src[4 * x + 1]) << 8 |
                 uint32_t(src[4 * x + 2]) << 16 | uint32_t(src[4 * x + 3]) << 24;
      }
      // The pixels were written directly to memory, so cairo must be told before it uses the
      // surface as a source.
      cairo_surface_mark_dirty(surf->get());
    }
  }
  // Failures are cached too, as empty surfaces. Entries are never erased, so the returned
  // reference stays valid, but it belongs to this thread's cache.
  return *f.glyphs.emplace(cp, std::move(surf)).first->second;
}

bool HasEmoji(uint32_t cp) { return EmojiGlyph(cp).get() != nullptr; }

void DrawEmoji(cairo_t* c, uint32_t cp, double cx, double cy, double size, bool mirrored) {
  const Surface& g = EmojiGlyph(cp);
  if (!g.get()) return;
  // A 120 x 100 crop at size 30 is scaled by 0.25 to 30 x 25.
  double s = size / std::max(g.w(), g.h());
  cairo_save(c);
  cairo_translate(c, cx, cy);
  // The origin is already at (cx, cy), so a negative x scale mirrors the glyph in place.
  cairo_scale(c, mirrored ? -s : s, s);
  cairo_set_source_surface(c, g.get(), -g.w() / 2.0, -g.h() / 2.0);
  // The filter belongs to the source pattern, so it has to be set after the source.
  cairo_pattern_set_filter(cairo_get_source(c), CAIRO_FILTER_BEST);
  cairo_paint(c);
  cairo_restore(c);
}

uint32_t Random::Next() {
  // Unsigned arithmetic wraps modulo 2^64, which the generator relies on. Changing a constant here
  // changes every sequence drawn from a given seed.
  m_state = m_state * 6364136223846793005ull + 1442695040888963407ull;
  uint32_t x = uint32_t(((m_state >> 18) ^ m_state) >> 27);
  uint32_t rot = uint32_t(m_state >> 59);
  // Rotates x right by the state's top five bits. The & 31 covers rot 0, where a shift by 32 would
  // be undefined; both halves are then x itself.
  return (x >> rot) | (x << ((32 - rot) & 31));
}

}  // namespace gen
