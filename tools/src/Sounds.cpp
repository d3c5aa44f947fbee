#include "Sounds.h"

#include "Draw.h"

#include <algorithm>
#include <cmath>

namespace gen {
namespace {

constexpr double kRate = 22050.0;

// Two-pole resonant band-pass (state-variable filter).
struct BandPass {
  double low = 0, band = 0;
  double Step(double in, double freq, double q) {
    double f = 2 * std::sin(M_PI * std::min(freq, kRate / 6) / kRate);
    low += f * band;
    double high = in - low - band / q;
    band += f * high;
    return band;
  }
};

std::vector<double> Synth(SoundKind kind, int n) {
  std::vector<double> s(n, 0.0);
  Random rnd(uint64_t(kind) + 101);
  BandPass bp;
  double phase = 0, phase2 = 0;
  for (int i = 0; i < n; ++i) {
    double t = i / kRate, u = double(i) / n;  // seconds, 0..1
    double noise = rnd.Uniform(-1, 1);
    double v = 0;
    switch (kind) {
      case SoundKind::Clear: {
        // A broom's whoosh down the page, then a sparkle of little bells.
        double env = std::sin(M_PI * std::min(1.0, u * 1.25)) * (u < 0.8 ? 1.0 : 0.0);
        v = bp.Step(noise, 600 + 2600 * u, 1.2) * env * 0.9;
        if (u > 0.45) {
          double tb = t - 0.45 * n / kRate;
          for (int k = 0; k < 3; ++k) {
            double start = k * 0.05;
            if (tb > start) {
              double d = tb - start;
              v += 0.22 * std::sin(2 * M_PI * (1760 + 440 * k) * d) * std::exp(-d * 18);
            }
          }
        }
        break;
      }
      case SoundKind::Flip: {
        // A quick "fwip": a rising chirp over a breath of noise.
        double f = 300 + 1500 * u * u;
        phase += 2 * M_PI * f / kRate;
        double env = std::sin(M_PI * u);
        v = (0.55 * std::sin(phase) + 0.35 * bp.Step(noise, f * 2, 2.0)) * env;
        break;
      }
      case SoundKind::Peel: {
        // Paper letting go: crackle swept upward, ending in a small pop.
        double crackle = bp.Step(noise, 1200 + 3500 * u, 3.0) * (rnd.Uniform() < 0.35 ? 1.6 : 0.5);
        double env = std::min(1.0, u * 12) * (1 - u) * 1.3;
        v = crackle * env * 0.8;
        if (u > 0.8) {
          double d = t - 0.8 * n / kRate;
          v += 0.6 * std::sin(2 * M_PI * 520 * d) * std::exp(-d * 120);
        }
        break;
      }
      case SoundKind::Remove: {
        // A falling "bloop".
        double f = 900 * std::pow(0.3, u);
        phase += 2 * M_PI * f / kRate;
        double env = std::min(1.0, u * 20) * std::pow(1 - u, 1.5);
        v = 0.75 * std::sin(phase) * env;
        break;
      }
      case SoundKind::Stick: {
        // A soft press: a low thump and a tap.
        phase += 2 * M_PI * (180 - 80 * u) / kRate;
        double env = std::exp(-u * 5) * std::min(1.0, u * 30);
        v = (0.8 * std::sin(phase) + 0.25 * bp.Step(noise, 2500, 1.5) * std::exp(-u * 12)) * env;
        break;
      }
      case SoundKind::Select: {
        // A bright little tick, two notes a fifth apart.
        phase += 2 * M_PI * 1318.5 / kRate;
        phase2 += 2 * M_PI * 1975.5 / kRate;
        double env = std::min(1.0, u * 25) * std::exp(-u * 4);
        v = (0.45 * std::sin(phase) + 0.3 * std::sin(phase2) * (u > 0.35 ? 1 : 0)) * env;
        break;
      }
    }
    s[i] = v;
  }
  return s;
}

}  // namespace

std::vector<uint8_t> SoundSamples(SoundKind kind) {
  static const int kLengths[6] = {9279, 3410, 2891, 2810, 935, 980};
  const int n = kLengths[int(kind)];
  std::vector<double> s = Synth(kind, n);
  double peak = 1e-9;
  for (double v : s) peak = std::max(peak, std::fabs(v));
  const double gain = 0.8 / peak;
  Random dither(uint64_t(kind) + 900);
  std::vector<uint8_t> out(n);
  for (int i = 0; i < n; ++i) {
    // Short fades so the clip starts and ends on silence.
    double fade = std::min(1.0, std::min(i, n - 1 - i) / 40.0);
    double v = s[i] * gain * fade * 127.0;
    if (fade > 0) v += dither.Uniform(-0.5, 0.5) + dither.Uniform(-0.5, 0.5);  // TPDF
    long q = std::lround(v) + 128;
    out[i] = uint8_t(std::clamp(q, 1L, 255L));
  }
  out.front() = 128;
  out.back() = 128;
  return out;
}

}  // namespace gen
