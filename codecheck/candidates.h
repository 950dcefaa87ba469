#pragma once

#include <optional>
#include <vector>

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
};

inline constexpr int kDesignSizeStepMm = 50;
inline constexpr int kDesignMinWidthMm = 150;
inline constexpr int kDesignMaxWidthMm = 1000;
inline constexpr int kDesignMinHeightMm = 300;
inline constexpr int kDesignMaxHeightMm = 2500;
inline constexpr int kDesignBarDiameters[] = {12, 14, 16, 18, 20, 22, 25, 28, 32, 36, 40};
inline constexpr int kDesignMinBars = 2;
inline constexpr int kDesignSteps[] = {50, 100, 150, 200, 250, 300}; // s_w, mm
// Costs closer than this are equal, and the order below decides.
inline constexpr double kCostTieM3 = 1e-12;

// 1.5 b <= h <= 3.5 b.
bool ShapeAllowed(int widthMm, int heightMm);

// 2 legs up to b = 350 mm, 3 up to 600, 4 above.
int StirrupLegsFor(int widthMm);

// The smallest stirrup of 6, 8, 10 and 12 mm with d_w >= d / 4.
int StirrupDiameterFor(int barDiameterMm);

// s_w <= min(0.5 h0, 300) and 2 s_w <= min(0.75 h0, 500).
bool StepAllowed(int stepMm, double depthMm);

// The section of the inputs with these sizes and bars, the stirrups by the
// rules above at the step s_w.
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
};

GivenSection SectionOf(const DesignInputs& in, const Candidate& c);

// Among equal costs: the smaller h, then the smaller b, then the larger d,
// then the larger s_w, then fewer bars (equal only at a vanishing steel
// price).
bool ComesFirst(const Candidate& a, const Candidate& b);

// The least cost among the passing candidates, the order above among those
// within kCostTieM3 of it; none for none.
std::optional<Candidate> Cheapest(const std::vector<Candidate>& passing);

// The largest section of the space: the widest and highest, with the most
// steel that fits in two rows (the larger d among equal areas) and the
// least step.
Candidate LargestCandidate(const DesignInputs& in, double steelPrice);

} // namespace rigel::codecheck
