/*
 * Paints the three 844 x 588 background scenes with cairo: a sea floor, a meadow and a night sky.
 * SceneBackground picks a painter, which makes its own surface, context and seeded Random, lays
 * down a full-size gradient and then calls the helpers from the farthest thing to the nearest. The
 * order of those calls is the depth of the picture, since each layer hides what lies behind it.
 * The Random is shared by the helpers of a scene, so an added draw also shifts whatever is placed
 * after it. Helpers leave colour, line width and similar settings on the context, and therefore
 * set what they need before drawing.
 */
#include "Scenes.h"

#include "Draw.h"

#include <cmath>

namespace gen {
namespace {

// The room left inside a 90-pixel frame on a 1024 x 768 screen. Many positions below are plain
// pixel numbers chosen for this size and do not follow a change here.
constexpr int W = 844, H = 588;

// Draws the same five discs twice, first bluish and 4 * s lower as a shaded underside, then white
// on top. (x, y) is the centre of the first disc, not of the whole cloud.
void Cloud(cairo_t* c, double x, double y, double s, double alpha) {
  const double bumps[5][3] = {{0, 0, 22}, {24, -12, 26}, {52, -4, 22}, {74, 4, 16}, {-20, 6, 15}};
  SetColor(c, Color{0.75, 0.85, 0.95, alpha * 0.6});
  for (auto& b : bumps) {
    cairo_arc(c, x + b[0] * s, y + b[1] * s + 4 * s, b[2] * s, 0, 2 * M_PI);
    cairo_fill(c);
  }
  SetColor(c, Color{1, 1, 1, alpha});
  for (auto& b : bumps) {
    cairo_arc(c, x + b[0] * s, y + b[1] * s, b[2] * s, 0, 2 * M_PI);
    cairo_fill(c);
  }
  // Fills the gaps between the discs along the bottom, from the centre of the leftmost (-20) to
  // that of the rightmost (74).
  cairo_rectangle(c, x - 20 * s, y, 94 * s, 20 * s);
  cairo_fill(c);
}

void Hill(cairo_t* c, double base, double amp, double phase, double freq, Color top, Color bottom,
          Random& rnd) {
  (void)rnd;
  cairo_move_to(c, 0, H);
  // y grows downwards, so subtracting the waves raises the crest. The step of 4 divides 844
  // evenly, so the last point falls exactly on the right edge.
  for (int x = 0; x <= W; x += 4) {
    double y = base - amp * std::sin(x * freq + phase) -
               amp * 0.35 * std::sin(x * freq * 2.3 + phase * 1.7);
    cairo_line_to(c, x, y);
  }
  cairo_line_to(c, W, H);
  cairo_close_path(c);
  // The two waves together reach at most 1.35 * amp above base, so the gradient starts just over
  // the highest crest: base 330 and amp 28 give 290.8 against a crest of 292.2 at most.
  VerticalGradient(c, base - amp * 1.4, H, top, bottom);
  // Keeps the path, because the same outline is stroked for the rim.
  cairo_fill_preserve(c);
  // A rim of light along the crest.
  cairo_set_line_width(c, 3);
  SetColor(c, Color{1, 1, 0.85, 0.25});
  cairo_stroke(c);
}

// The crest height at one x, by the same formula as in Hill. The two must change together, or
// things placed with this function float above the hill or sink into it.
double HillY(double x, double base, double amp, double phase, double freq) {
  return base - amp * std::sin(x * freq + phase) -
         amp * 0.35 * std::sin(x * freq * 2.3 + phase * 1.7);
}

// (x, y) is the foot of the trunk. The trunk's top reaches 6 * s into the crown, so no gap shows
// at any scale.
void Tree(cairo_t* c, double x, double y, double s) {
  cairo_rectangle(c, x - 3 * s, y - 18 * s, 6 * s, 20 * s);
  SetColor(c, Hex(0x8A5A3C));
  cairo_fill(c);
  cairo_arc(c, x, y - 28 * s, 16 * s, 0, 2 * M_PI);
  // The inner circle of the gradient sits up and to the left of the crown's centre, which puts the
  // light on that side.
  cairo_pattern_t* g =
      cairo_pattern_create_radial(x - 6 * s, y - 34 * s, 2 * s, x, y - 28 * s, 17 * s);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.55, 0.85, 0.45);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.25, 0.62, 0.30);
  cairo_set_source(c, g);
  cairo_fill(c);
  cairo_pattern_destroy(g);
}

// Five overlapping petals 72 degrees apart; the yellow centre comes last to cover the place where
// they meet.
void Flower(cairo_t* c, double x, double y, double r, Color petal) {
  SetColor(c, petal);
  for (int i = 0; i < 5; ++i) {
    double a = i * 2 * M_PI / 5;
    cairo_arc(c, x + std::cos(a) * r, y + std::sin(a) * r, r * 0.85, 0, 2 * M_PI);
    cairo_fill(c);
  }
  SetColor(c, Hex(0xFFD54F));
  cairo_arc(c, x, y, r * 0.7, 0, 2 * M_PI);
  cairo_fill(c);
}

Rgb Meadow() {
  Surface s(W, H);
  Ctx c(s);
  Random rnd(11);
  VerticalGradient(c, 0, H * 0.7, Hex(0x7CC8F5), Hex(0xD9F1FF));
  cairo_paint(c);
  // Sun with a soft glow.
  cairo_pattern_t* glow = cairo_pattern_create_radial(690, 110, 30, 690, 110, 170);
  cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.95, 0.6, 0.7);
  cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.95, 0.6, 0.0);
  cairo_set_source(c, glow);
  // Painting the whole surface is fine here: beyond the outer radius the gradient continues with
  // its last stop, which is fully transparent.
  cairo_paint(c);
  cairo_pattern_destroy(glow);
  // Twelve rays, pointed, from just outside the disc; they fade toward their tips.
  cairo_pattern_t* rays = cairo_pattern_create_radial(690, 110, 46, 690, 110, 92);
  cairo_pattern_add_color_stop_rgba(rays, 0, 1, 0.87, 0.36, 0.95);
  cairo_pattern_add_color_stop_rgba(rays, 1, 1, 0.87, 0.36, 0.25);
  for (int i = 0; i < 12; ++i) {
    // One ray every 30 degrees, turned by 15. The tips alternate between 90 and 78 from the
    // centre, and the bases at 54 stay clear of the disc of radius 46.
    const double a = i * M_PI / 6 + M_PI / 12;
    const double spread = 0.13;
    cairo_move_to(c, 690 + 54 * std::cos(a - spread), 110 + 54 * std::sin(a - spread));
    cairo_line_to(c, 690 + (i % 2 ? 78 : 90) * std::cos(a), 110 + (i % 2 ? 78 : 90) * std::sin(a));
    cairo_line_to(c, 690 + 54 * std::cos(a + spread), 110 + 54 * std::sin(a + spread));
    cairo_close_path(c);
  }
  cairo_set_source(c, rays);
  cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(c, 3);
  // The twelve triangles form one path that is stroked and then filled; the round joins blunt the
  // points.
  cairo_stroke_preserve(c);
  cairo_fill(c);
  cairo_pattern_destroy(rays);
  SetColor(c, Hex(0xFFE36E));
  cairo_arc(c, 690, 110, 46, 0, 2 * M_PI);
  cairo_fill(c);
  Cloud(c, 120, 110, 1.2, 0.95);
  Cloud(c, 420, 70, 0.8, 0.9);
  Cloud(c, 520, 200, 0.6, 0.85);
  // The far hill comes first, then its trees, then the two nearer hills, which can cover whatever
  // reaches down into them.
  Hill(c, 330, 28, 0.6, 0.008, Hex(0xB5E3A1), Hex(0x8FD18A), rnd);
  for (int i = 0; i < 7; ++i) {
    double x = 60 + i * 120 + rnd.Uniform(-30, 30);
    // The last four arguments must equal those of the Hill call above. The extra 6 sets the foot
    // slightly below the crest so that the trunk stands in the grass.
    Tree(c, x, HillY(x, 330, 28, 0.6, 0.008) + 6, rnd.Uniform(0.6, 0.9));
  }
  Hill(c, 410, 34, 2.4, 0.006, Hex(0x9EDB7E), Hex(0x6FC36B), rnd);
  Hill(c, 490, 22, 4.0, 0.009, Hex(0x86D068), Hex(0x4FAE55), rnd);
  const Color petals[4] = {Hex(0xFFFFFF), Hex(0xFFB3C7), Hex(0xFFF2A6), Hex(0xC9B8FF)};
  for (int i = 0; i < 140; ++i) {
    double x = rnd.Uniform(0, W), y = rnd.Uniform(470, H);
    Flower(c, x, y, rnd.Uniform(1.8, 3.2), petals[rnd.Next() % 4]);
  }
  return ToRgb(s);
}

// A faint disc, a stronger rim and a small highlight to the upper left, all sized from r except
// the rim's width.
void Bubble(cairo_t* c, double x, double y, double r) {
  cairo_arc(c, x, y, r, 0, 2 * M_PI);
  SetColor(c, Color{1, 1, 1, 0.18});
  cairo_fill_preserve(c);
  SetColor(c, Color{1, 1, 1, 0.55});
  cairo_set_line_width(c, 1.2);
  cairo_stroke(c);
  cairo_arc(c, x - r * 0.35, y - r * 0.35, r * 0.25, 0, 2 * M_PI);
  SetColor(c, Color{1, 1, 1, 0.7});
  cairo_fill(c);
}

// A tapered frond that sways: a filled ribbon, darker at its edge.
void Seaweed(cairo_t* c, double x, double base, double h, Color col, double phase) {
  const int n = 14;
  // Left edge, shared height and right edge at n + 1 points from foot to tip.
  double lx[n + 1], ly[n + 1], rx[n + 1];
  for (int i = 0; i <= n; ++i) {
    double t = double(i) / n;
    // The sway is multiplied by t, so the foot stays at x whatever the phase and the tip moves up
    // to 10 pixels. The half width shrinks from 8.2 at the foot to 1.2 at the tip.
    double cx = x + std::sin(t * 4.5 + phase) * 10 * t;
    double half = 7 * (1 - t) + 1.2;
    lx[i] = cx - half;
    rx[i] = cx + half;
    ly[i] = base - h * t;
  }
  cairo_move_to(c, lx[0], ly[0]);
  for (int i = 1; i <= n; ++i) cairo_line_to(c, lx[i], ly[i]);
  // Comes back down the right side, so the two edges enclose the ribbon.
  for (int i = n; i >= 0; --i) cairo_line_to(c, rx[i], ly[i]);
  cairo_close_path(c);
  SetColor(c, col);
  cairo_fill_preserve(c);
  SetColor(c, Mix(col, Color{0, 0.2, 0.2, 1}, 0.3));
  cairo_set_line_width(c, 1.2);
  cairo_stroke(c);
  cairo_move_to(c, (lx[0] + rx[0]) / 2, ly[0]);
  // The pale middle line stops one point short of the tip, where the ribbon is thinnest.
  for (int i = 1; i < n; ++i) cairo_line_to(c, (lx[i] + rx[i]) / 2, ly[i]);
  SetColor(c, Color{1, 1, 1, 0.25});
  cairo_set_line_width(c, 1.5);
  cairo_stroke(c);
}

// (x, y) is the middle of the flat underside, w the half width and h the height.
void Rock(cairo_t* c, double x, double y, double w, double h) {
  cairo_save(c);
  cairo_translate(c, x, y);
  cairo_scale(c, w, h);
  // With y pointing down, the arc from pi to 2 pi is the upper half of the circle.
  cairo_arc(c, 0, 0, 1, M_PI, 2 * M_PI);
  cairo_close_path(c);
  // The path keeps its stretched shape after the restore, while the gradient below is placed in
  // ordinary scene coordinates.
  cairo_restore(c);
  cairo_pattern_t* g = cairo_pattern_create_linear(x - w, y - h, x + w * 0.5, y);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.58, 0.68, 0.80);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.36, 0.46, 0.62);
  cairo_set_source(c, g);
  cairo_fill(c);
  cairo_pattern_destroy(g);
}

void BranchCoral(cairo_t* c, double x, double y, double s, Color col, Random& rnd) {
  cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(c, 6 * s);
  SetColor(c, col);
  for (int k = -2; k <= 2; ++k) {
    // Five branches fan out round straight up, 0.38 radians apart with a little jitter. The middle
    // one is 38 * s long and the outer two 26 * s.
    double a = -M_PI / 2 + k * 0.38 + rnd.Uniform(-0.1, 0.1);
    double len = (38 - std::abs(k) * 6) * s;
    double ex = x + std::cos(a) * len, ey = y + std::sin(a) * len;
    cairo_move_to(c, x, y);
    // The first control point lies directly above the root, so each branch leaves upwards and then
    // bends out to its end.
    cairo_curve_to(c, x, y - len * 0.4, ex, ey + len * 0.3, ex, ey);
    cairo_stroke(c);
    cairo_arc(c, ex, ey, 4 * s, 0, 2 * M_PI);
    SetColor(c, Mix(col, Color{1, 1, 1, 1}, 0.3));
    cairo_fill(c);
    // Undoes the lighter colour of the tip before the next branch is stroked.
    SetColor(c, col);
  }
}

// A five-pointed star round (x, y), point up, as the current path.
void StarPath(cairo_t* c, double x, double y, double r) {
  cairo_move_to(c, x, y - r);
  for (int i = 1; i < 10; ++i) {
    double a = -M_PI / 2 + i * M_PI / 5;
    // Ten corners 36 degrees apart: even ones are tips at r, odd ones the notches at 0.45 * r.
    // Corner 0 is the move_to above.
    double rr = i % 2 ? r * 0.45 : r;
    cairo_line_to(c, x + std::cos(a) * rr, y + std::sin(a) * rr);
  }
  cairo_close_path(c);
}

void Starfish(cairo_t* c, double x, double y, double r, double angle) {
  cairo_save(c);
  cairo_translate(c, x, y);
  cairo_rotate(c, angle);
  cairo_scale(c, 1, 0.75);
  StarPath(c, 0, 0, r);
  // Restoring before the stroke keeps the line equally thick all round; under the flattened scale
  // it would be thinner in one direction.
  cairo_restore(c);
  SetColor(c, Hex(0xFF9A52));
  cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(c, 3);
  cairo_stroke_preserve(c);
  cairo_fill(c);
  SetColor(c, Hex(0xFFD3A8));
  for (int i = 0; i < 5; ++i) {
    double a = -M_PI / 2 + i * 2 * M_PI / 5 + angle;
    cairo_arc(c, x + std::cos(a) * r * 0.45, y + std::sin(a) * r * 0.45 * 0.75, 1.2, 0, 2 * M_PI);
    cairo_fill(c);
  }
}

// Light rays from the surface.
void SeaLightRays(cairo_t* c, Random& rnd) {
  for (int i = 0; i < 6; ++i) {
    double x = 80 + i * 140 + rnd.Uniform(-20, 20);
    cairo_move_to(c, x - 30, 0);
    cairo_line_to(c, x + 30, 0);
    // The lower edge is shifted right and a little wider, so the beam slants and spreads from 60
    // to 70 pixels. Its gradient reaches zero at that same height, so no cut edge shows.
    cairo_line_to(c, x + 110, H * 0.75);
    cairo_line_to(c, x + 40, H * 0.75);
    cairo_close_path(c);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, H * 0.75);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.16);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.0);
    cairo_set_source(c, g);
    cairo_fill(c);
    cairo_pattern_destroy(g);
  }
}

// The shimmering surface seen from below.
void SeaSurfaceFromBelow(cairo_t* c) {
  for (int line = 0; line < 3; ++line) {
    double y0 = 8 + line * 11;
    cairo_move_to(c, 0, y0);
    for (int x = 0; x <= W; x += 6) cairo_line_to(c, x, y0 + 3 * std::sin(x * 0.05 + line * 1.3));
    // The lines get fainter with depth: 0.22, 0.17 and 0.12.
    SetColor(c, Color{1, 1, 1, 0.22 - line * 0.05});
    cairo_set_line_width(c, 2.5);
    cairo_stroke(c);
  }
}

// A far reef in the blue.
void FarReef(cairo_t* c) {
  cairo_move_to(c, 0, H);
  // The crest stays between 402 and 478, above the sand, which starts at 486 or lower and later
  // hides the reef's foot.
  for (int x = 0; x <= W; x += 4)
    cairo_line_to(c, x, 440 - 26 * std::sin(x * 0.012 + 0.8) - 12 * std::sin(x * 0.031));
  cairo_line_to(c, W, H);
  cairo_close_path(c);
  SetColor(c, Color{0.10, 0.36, 0.62, 0.45});
  cairo_fill(c);
}

// Sandy floor in two layers.
void SandyFloor(cairo_t* c) {
  for (int layer = 0; layer < 2; ++layer) {
    // The far layer rolls round 500 and the near one round 540, so a strip of the darker sand
    // stays visible between them.
    double base = layer == 0 ? 500 : 540, amp = layer == 0 ? 14 : 10;
    cairo_move_to(c, 0, H);
    for (int x = 0; x <= W; x += 4)
      cairo_line_to(c, x, base - amp * std::sin(x * 0.011 + layer * 2));
    cairo_line_to(c, W, H);
    cairo_close_path(c);
    VerticalGradient(c, base - amp, H, layer == 0 ? Hex(0xF2D9A0) : Hex(0xF7E3B5),
                     layer == 0 ? Hex(0xD9B574) : Hex(0xE8C88C));
    cairo_fill(c);
  }
}

// Rocks, corals and seaweed standing in the sand.
void RocksCoralsAndWeeds(cairo_t* c, Random& rnd) {
  // The corals below are rooted just under the upper edge of these rocks: at x = 150 the first
  // rock's edge is at about 480 and its coral starts at 490. Moving a rock means moving its corals
  // too.
  Rock(c, 120, 520, 70, 44);
  Rock(c, 700, 515, 90, 52);
  Rock(c, 420, 535, 40, 24);
  const Color corals[3] = {Hex(0xFF8FA3), Hex(0xFFB067), Hex(0xC79BFF)};
  BranchCoral(c, 150, 490, 1.1, corals[0], rnd);
  BranchCoral(c, 690, 470, 1.3, corals[1], rnd);
  BranchCoral(c, 745, 480, 0.9, corals[2], rnd);
  BranchCoral(c, 430, 520, 0.7, corals[0], rnd);
  const Color weeds[3] = {Hex(0x3FB37F), Hex(0x2E9E6E), Hex(0x6CCB8E)};
  const double weedX[9] = {40, 210, 260, 330, 520, 570, 620, 800, 820};
  // Each frond varies in place, foot, height and bend, while the three greens simply take turns.
  for (int i = 0; i < 9; ++i)
    Seaweed(c, weedX[i] + rnd.Uniform(-8, 8), 528 + rnd.Uniform(0, 20), rnd.Uniform(70, 150),
            weeds[i % 3], rnd.Uniform(0, 6));
}

// Pebbles, shells and starfish on the sand.
void PebblesShellsAndStarfish(cairo_t* c, Random& rnd) {
  for (int i = 0; i < 40; ++i) {
    double x = rnd.Uniform(0, W), y = rnd.Uniform(548, H - 4);
    cairo_save(c);
    cairo_translate(c, x, y);
    // Flattens the pebble to look lying on the sand. The radius is drawn inside the scaled state,
    // and the fill follows after the restore.
    cairo_scale(c, 1, 0.6);
    cairo_arc(c, 0, 0, rnd.Uniform(2, 5), 0, 2 * M_PI);
    cairo_restore(c);
    SetColor(c, i % 3 ? Hex(0xCFA56A) : Hex(0xFFC7B5));
    cairo_fill(c);
  }
  Starfish(c, 300, 566, 13, 0.2);
  Starfish(c, 600, 560, 10, -0.4);
  Starfish(c, 780, 572, 11, 0.9);
}

// Bubbles rise in a few strings.
void RisingBubbles(cairo_t* c, Random& rnd) {
  for (int col = 0; col < 5; ++col) {
    double x = rnd.Uniform(40, W - 40);
    // Bubbles grow and climb with k: the first has radius 3 at y = 470, the last radius 9 between
    // 120 and 270. The step is drawn anew for each bubble, which makes the spacing uneven.
    for (int k = 0; k < 6; ++k)
      Bubble(c, x + std::sin(k * 1.3) * 6, 470 - k * rnd.Uniform(40, 70), 3 + k * 1.2);
  }
  for (int i = 0; i < 10; ++i)
    Bubble(c, rnd.Uniform(0, W), rnd.Uniform(40, 400), rnd.Uniform(3, 7));
}

Rgb Sea() {
  Surface s(W, H);
  Ctx c(s);
  Random rnd(7);
  VerticalGradient(c, 0, H, Hex(0x63D3EC), Hex(0x1E5FA8));
  cairo_paint(c);
  SeaLightRays(c, rnd);
  SeaSurfaceFromBelow(c);
  FarReef(c);
  SandyFloor(c);
  RocksCoralsAndWeeds(c, rnd);
  PebblesShellsAndStarfish(c, rnd);
  RisingBubbles(c, rnd);
  return ToRgb(s);
}

void Star(cairo_t* c, double x, double y, double r, double alpha) {
  StarPath(c, x, y, r);
  SetColor(c, Color{1, 0.95, 0.7, alpha});
  cairo_fill(c);
}

// A faint band of the Milky Way.
void MilkyWay(cairo_t* c) {
  cairo_save(c);
  cairo_translate(c, W / 2.0, H / 2.0);
  cairo_rotate(c, -0.35);
  // Presses the circle into an ellipse of 480 by about 106. The gradient is set under the same
  // transform, so it is flattened alike and fades out exactly at the rim.
  cairo_scale(c, 1, 0.22);
  cairo_pattern_t* band = cairo_pattern_create_radial(0, 0, 10, 0, 0, 480);
  cairo_pattern_add_color_stop_rgba(band, 0, 0.8, 0.7, 1, 0.22);
  cairo_pattern_add_color_stop_rgba(band, 1, 0.8, 0.7, 1, 0.0);
  cairo_set_source(c, band);
  cairo_arc(c, 0, 0, 480, 0, 2 * M_PI);
  cairo_fill(c);
  cairo_pattern_destroy(band);
  cairo_restore(c);
}

// Specks of stars and a few bright ones.
void StarrySky(cairo_t* c, Random& rnd) {
  for (int i = 0; i < 220; ++i) {
    SetColor(c, Color{1, 1, 1, rnd.Uniform(0.3, 0.9)});
    // 0.8 * H is about 470, the highest point the hills' crest can reach, so hardly any speck is
    // wasted behind them.
    cairo_arc(c, rnd.Uniform(0, W), rnd.Uniform(0, H * 0.8), rnd.Uniform(0.5, 1.6), 0, 2 * M_PI);
    cairo_fill(c);
  }
  for (int i = 0; i < 14; ++i)
    Star(c, rnd.Uniform(20, W - 20), rnd.Uniform(20, H * 0.6), rnd.Uniform(4, 8), 0.9);
}

// Crescent moon.
void CrescentMoon(cairo_t* c) {
  cairo_pattern_t* glow = cairo_pattern_create_radial(140, 120, 20, 140, 120, 130);
  cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.95, 0.75, 0.35);
  cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.95, 0.75, 0.0);
  cairo_set_source(c, glow);
  cairo_paint(c);
  cairo_pattern_destroy(glow);
  // The moon is drawn in a group of its own because the next step erases: done directly on the
  // surface, it would cut a hole in the sky as well.
  cairo_push_group(c);
  SetColor(c, Hex(0xFFF1B8));
  cairo_arc(c, 140, 120, 48, 0, 2 * M_PI);
  cairo_fill(c);
  // Erases a disc of radius 42 set off to the upper right, leaving a crescent that is thickest at
  // the lower left. Popping the group also brings back the normal operator, so later drawing is
  // not affected.
  cairo_set_operator(c, CAIRO_OPERATOR_CLEAR);
  cairo_arc(c, 164, 104, 42, 0, 2 * M_PI);
  cairo_fill(c);
  cairo_pop_group_to_source(c);
  cairo_paint(c);
}

// A little planet; its ring passes behind it at the top and in front at the bottom.
void RingedPlanet(cairo_t* c) {
  // Strokes part of a flattened, tilted circle between two angles. The transform is undone before
  // the stroke so that the ring is 5 pixels wide throughout.
  auto ring = [&](double from, double to) {
    cairo_save(c);
    cairo_translate(c, 700, 150);
    cairo_rotate(c, -0.3);
    cairo_scale(c, 1, 0.28);
    cairo_arc(c, 0, 0, 58, from, to);
    cairo_restore(c);
    cairo_set_line_width(c, 5);
    SetColor(c, Color{1, 0.9, 0.7, 0.85});
    cairo_stroke(c);
  };
  // The upper half goes down before the planet and the lower half after it; that order alone makes
  // the ring pass round it.
  ring(M_PI, 2 * M_PI);
  cairo_arc(c, 700, 150, 34, 0, 2 * M_PI);
  cairo_pattern_t* pg = cairo_pattern_create_radial(688, 138, 4, 700, 150, 36);
  cairo_pattern_add_color_stop_rgb(pg, 0, 1.0, 0.78, 0.55);
  cairo_pattern_add_color_stop_rgb(pg, 1, 0.85, 0.45, 0.35);
  cairo_set_source(c, pg);
  cairo_fill(c);
  cairo_pattern_destroy(pg);
  ring(0, M_PI);
}

// A little castle on the far hill, its windows lit.
void CastleOnTheHill(cairo_t* c) {
  // The hills drawn afterwards have their crest between about 511 and 530 here. The walls and
  // towers reach down to 540 or 560, so their lower edges are hidden, while the gate, ending at
  // 508, stays in view.
  const double cx = 600, cy = 500;
  SetColor(c, Hex(0x2A2858));
  cairo_rectangle(c, cx - 50, cy - 60, 100, 120);
  cairo_fill(c);
  for (int t = 0; t < 3; ++t) {
    // The middle tower is 20 higher than the side ones; its window below is raised by 16.
    double tx = cx - 60 + t * 60, top = cy - 100 + (t == 1 ? -20 : 0);
    cairo_rectangle(c, tx - 12, top, 24, 160);
    cairo_fill(c);
    cairo_move_to(c, tx - 16, top);
    cairo_line_to(c, tx, top - 30);
    cairo_line_to(c, tx + 16, top);
    cairo_close_path(c);
    cairo_fill(c);
  }
  SetColor(c, Hex(0xFFD76E));
  for (int t = 0; t < 3; ++t) {
    RoundedRect(c, cx - 64 + t * 60, cy - 80 + (t == 1 ? -16 : 0), 8, 12, 4);
    cairo_fill(c);
  }
  RoundedRect(c, cx - 10, cy - 22, 20, 30, 10);
  cairo_fill(c);
}

// Rolling moonlit hills in front of the castle's feet.
void MoonlitHills(cairo_t* c, Random& rnd) {
  cairo_move_to(c, 0, H);
  for (int x = 0; x <= W; x += 4) cairo_line_to(c, x, 500 - 30 * std::sin(x * 0.007 + 1.2));
  cairo_line_to(c, W, H);
  cairo_close_path(c);
  // Starts 10 above the highest possible crest, 500 - 30 = 470.
  VerticalGradient(c, 460, H, Hex(0x3C3A7A), Hex(0x24224F));
  cairo_fill_preserve(c);
  SetColor(c, Color{0.8, 0.75, 1.0, 0.25});
  cairo_set_line_width(c, 2);
  cairo_stroke(c);
  SetColor(c, Color{1, 0.95, 0.8, 0.35});
  for (int i = 0; i < 30; ++i) {
    cairo_arc(c, rnd.Uniform(0, W), rnd.Uniform(490, H), rnd.Uniform(1, 2.2), 0, 2 * M_PI);
    cairo_fill(c);
  }
}

Rgb NightSky() {
  Surface s(W, H);
  Ctx c(s);
  Random rnd(23);
  VerticalGradient(c, 0, H, Hex(0x1B1F5E), Hex(0x5A3F93));
  cairo_paint(c);
  MilkyWay(c);
  StarrySky(c, rnd);
  CrescentMoon(c);
  RingedPlanet(c);
  CastleOnTheHill(c);
  MoonlitHills(c, rnd);
  return ToRgb(s);
}

}  // namespace

// 0 is the sea and 1 the meadow; any other index, negative ones included, gives the night sky. The
// scene is painted anew on each call.
Rgb SceneBackground(int index) {
  switch (index) {
    case 0: return Sea();
    case 1: return Meadow();
    default: return NightSky();
  }
}

}  // namespace gen
