#pragma once

#include <optional>
#include <vector>

#include "codecheck/construction.h"
#include "codecheck/cost.h"
#include "codecheck/given_section.h"
#include "codecheck/materials.h"
#include "section/exposure.h"

// The sections the design by the code chooses among, and the order among
// them. Lengths in whole mm.
namespace rigel::codecheck {

// What the beam carries and the check's options: a section to be checked
// but for the section itself.
struct DesignInputs {
  int LengthCm = 0; // L
  LoadInput Loads;
  ClassChoice Concrete;
  Steel BarSteel = Steel::A400;
  Steel StirrupSteel = Steel::A400;
  section::Exposure Where = section::Exposure::Indoor;
  // The slab cast with the crossbar, on every candidate: its thickness h'f
  // and the width b'f as built (the spacing of the crossbars when only that
  // is given), the spacing, where given, cutting the overhangs.
  std::optional<Flange> Slab;
};

inline constexpr int kDesignSizeStepMm = 50;
inline constexpr int kDesignMinWidthMm = 150; // the least the user may lower b to
inline constexpr int kDesignDefaultMinWidthMm = 200;
inline constexpr int kDesignMaxWidthMm = 1000;
inline constexpr int kDesignMinHeightMm = 300;
inline constexpr int kDesignMaxHeightMm = 2500;
inline constexpr int kDesignBarDiameters[] = {12, 14, 16, 18, 20, 22, 25, 28, 32, 36, 40};
inline constexpr int kDesignMinBars = 2;
inline constexpr int kDesignSteps[] = {50, 100, 150, 200, 250, 300}; // s_w, mm
// The compression bars tried where the user allows them: N' of d' in one
// row at the top, of the bottom bars' steel (none is tried as well).
inline constexpr int kDesignTopCounts[] = {2, 3, 4};
inline constexpr int kDesignTopDiameters[] = {12, 14, 16, 18, 20, 22, 25};
// Deeper beams than this take stirrups of 8 mm at least.
inline constexpr int kDeepBeamMm = 800;
inline constexpr int kDeepBeamStirrupMm = 8;
// Costs closer than this are equal, and the order below decides.
inline constexpr double kCostTieM3 = 1e-12;

// The part of the space the user chooses: the widths, a height cap, whether
// an over-reinforced section (xi > xi_R) is taken, and the prices.
struct DesignSpace {
  int MinWidthMm = kDesignDefaultMinWidthMm; // b = this, +50, ... 1000
  std::optional<int> WidthMm;                // or exactly this b, any whole mm 150 ... 1000
  std::optional<int> MaxHeightMm;            // h <= this, 300 ... 2500
  bool AllowOverReinforced = false;
  bool CompressionBars = false; // compression bars tried
  Prices Price;
};

// The widths of the space, narrowest first.
std::vector<int> WidthsOf(const DesignSpace& space);

// The heights 300, 350, ... 2500 a width takes: 1.5 b <= h <= 3.5 b, or with
// a fixed width b <= h <= 4 b, and h <= the cap.
bool HeightAllowed(const DesignSpace& space, int widthMm, int heightMm);

// 1.5 b <= h <= 3.5 b.
bool ShapeAllowed(int widthMm, int heightMm);

// The slab of the inputs can be built on b and h: b <= b'f, h'f < h and
// b <= S (always, without a slab).
bool SlabAllows(const DesignInputs& in, int widthMm, int heightMm);

// 2 legs up to b = 350 mm, 3 up to 600, 4 above.
int StirrupLegsFor(int widthMm);

// The same, but never more than the bars of the lower row: each leg stands
// on a bar.
int StirrupLegsFor(int widthMm, int lowerRowBars);

// The bars of the lower row: all in one row, ceil(N/2) of two.
int LowerRowBars(int barCount, BarRows rows);

// The smallest stirrup of 6, 8, 10 and 12 mm with d_w >= d / 4, and of
// 8 mm at least in a beam deeper than 800 mm.
int StirrupDiameterFor(int barDiameterMm, int heightMm);

// s_w <= min(0.5 h0, 300) and 2 s_w <= min(0.75 h0, 500).
bool StepAllowed(int stepMm, double depthMm);

// The section of the inputs with these sizes and bars, the stirrups by the
// rules above at the step s_w; the legs stand on the lower row of the rows
// given (Auto counts them as one row: set the legs once the layout is known).
// The inputs' slab on it, no compression bars.
GivenSection CandidateSection(const DesignInputs& in, int widthMm, int heightMm, int barCount,
                              int barDiameterMm, BarRows rows, int stepMm);

// h0 = h - a_s, as the check takes it.
double DepthOf(double heightMm, double barsDepthMm);

// One section of the space with its cost.
struct Candidate {
  int WidthMm = 0;
  int HeightMm = 0;
  int BarCount = 0;
  int BarDiameterMm = 0;
  BarRows Rows = BarRows::One; // one when the bars fit across, else two
  int StepMm = 0;
  SectionCost Cost;
  int TopCount = 0; // the compression bars: none, or N' of d'
  int TopDiameterMm = 0;
};

GivenSection SectionOf(const DesignInputs& in, const Candidate& c);

// Among equal costs: the smaller h, then the smaller b, then the larger d,
// then the larger s_w, then fewer bars, then fewer compression bars, then
// their smaller d' (equal only at a vanishing steel price).
bool ComesFirst(const Candidate& a, const Candidate& b);

// The least cost among the passing candidates, the order above among those
// within kCostTieM3 of it; none for none.
std::optional<Candidate> Cheapest(const std::vector<Candidate>& passing);

// The largest section of the space: the most concrete (the wider among
// equal areas), with the most
// steel that fits in two rows (the larger d among equal areas) on two legs
// at least and, unless the space allows it, not over-reinforced, and the
// least step; where the space tries them, the compression bars of most area
// that fit (the larger d' among equal areas). None when no bars of the
// space fit.
std::optional<Candidate> LargestCandidate(const DesignInputs& in, const DesignSpace& space);

} // namespace rigel::codecheck
