#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "codecheck/given_section.h"
#include "section/findings.h"
#include "section/layout.h"

// The crossbar's bars as a working drawing shows them: where each stands in
// the section, how long it is and how many there are. Lengths in whole mm.
//
// How each figure is found:
// - The beam's length l is the design's L (cm) times ten: the calculation
//   takes L for both the beam and its span, so the drawing shows the
//   calculation's supports at the ends, unless a bearing length is given:
//   then each support is drawn under the beam's end with that length.
// - The section is b x h rounded to whole millimetres (a design's b and h are
//   its metres times 1000, e.g. 357.7); the bottom bars are laid on it by the
//   detailing's rules (LayoutOf), their centres drawn to the whole millimetre,
//   measured from the nearer face so a symmetric row stays symmetric.
// - Longitudinal bars (positions 1-3) run l - 2 x 20 mm: 20 mm of concrete at
//   each end.
// - Transverse bars (the stirrups' legs, straight bars of flat cages) stand
//   between the stirrups' cover c_w = c - d_w top and bottom: h - 2 c_w long.
//   Two legs touch the outer bottom bars from outside; the others stand in
//   gaps between the bottom bars, never through one.
// - 1: the bottom bars, N of d, the section's steel.
// - 2: one top (erection) bar at each leg's top, beside it: d 10 A240 for
//   legs up to 8 mm, d 12 above; cover max(c_exp, d, c_w).
// - 3: when h > 700 mm, side bars at each face inside the outer legs, evenly
//   between the bottom bars' upper row and the top bars, no more than 400 mm
//   apart, each of at least 0.1 % of (their spacing x min(b/2, 200)) (SP
//   63.13330.2018, 10.3.8): the smallest bar of the assortment from 10 mm
//   that holds it, A240.
// - 4: the transverse bars, legs x stations (StirrupZones).
// - Each leg stands against a bar of the lower row, welded to it or tied
//   round it: the outer two outside the outer bars, the others beside a bar
//   of their own nearest where even spacing would put them.
//
// The transverse bars are put together in one of two ways:
// - welded (the default): a flat cage КР for each leg, its bottom bar the
//   lower row's bar the leg stands on, its top bar the one beside the leg's
//   top and the legs at every station; the cages are alike, КР-1. The other
//   bottom bars and the side bars are loose, tied to the cages.
// - tied: closed stirrups instead of the legs, nested, the outer pair of
//   legs the outermost stirrup; an odd leg in the middle a tie with a hook
//   at each end. A stirrup's sides run between its legs' centres and across
//   h - 2 c_w - d_w; its developed length is their sum and two 135° hooks of
//   max(6 d_w, 75 mm) straight each (bends not counted); a tie is its
//   height and two hooks. Every bar is loose.
namespace rigel::drawings {

enum class BarRole { Bottom, Top, Side, Stirrup, Hoop, Tie };

// "bottom", "top", "side", "stirrup", "closed_stirrup", "tie": for machines.
std::string_view RoleName(BarRole role);

enum class CageKind { Welded, Tied };

// "welded", "tied", as the options and the request name them.
std::string_view CageName(CageKind cage);
std::optional<CageKind> ParseCage(std::string_view name);

// What the drawing is asked to show beyond the section itself.
struct ElementOptions {
  int BearingMm = 0; // each support's length under the beam; 0: a hinge at each end
  CageKind Cage = CageKind::Welded;
  std::string Mark; // the element's mark, e.g. "Р-1"; empty: none given
  // The findings of the section's check that fail, as the check itself
  // gave them with the loads it was given: the notes say each in red.
  std::vector<section::Finding> CheckFailures;
};

// The failing findings of a check, to hand to the drawing.
std::vector<section::Finding> Failing(const std::vector<section::Finding>& findings);

// The element's mark as the schedule and the views write it.
std::string ElementMark(const ElementOptions& o);

int HookMm(int stirrupDiameterMm); // a closed stirrup's or a tie's hook, straight

inline constexpr int kEndCoverMm = 20;         // concrete beyond a longitudinal bar's end
inline constexpr int kFirstStationMm = 50;     // least distance from an end to a transverse bar
inline constexpr double kSideBarsFromMm = 700; // deeper beams get side bars
inline constexpr int kSideSpacingMm = 400;
inline constexpr int kMinSideDiameterMm = 10;
inline constexpr double kSideBarRatio = 0.001;
inline constexpr double kSideStripMm = 200; // the strip's width is b/2, no more than this
inline constexpr int kMinHookMm = 75;       // a hook's straight end, at least

// One position of the parts list.
struct Position {
  int Pos = 0;
  BarRole Role = BarRole::Bottom;
  int DiameterMm = 0;
  codecheck::Steel Grade = codecheck::Steel::A400;
  int LengthMm = 0; // developed for a closed stirrup or a tie
  int Count = 0;
  // A closed stirrup: its sides between the bars' centres; a tie: its
  // height. Both with their hooks' straight length.
  int ShapeWidthMm = 0;
  int ShapeHeightMm = 0;
  int HookMm = 0;
};

// So many bars of a position.
struct PositionCount {
  int Pos = 0;
  int Count = 0;
};

// A flat welded cage and how many of it the beam holds.
struct Cage {
  int Number = 0; // КР-Number
  int Count = 0;
  std::vector<PositionCount> Parts; // a cage's bars, by position
};

// "КР-1".
std::string CageMark(int number);

// A longitudinal bar's centre in the section: mm from the left face and up
// from the bottom face.
struct BarPoint {
  double XMm = 0;
  double YMm = 0;
  int DiameterMm = 0;
  int Pos = 0;
};

// Where the transverse bars stand along the beam, from its left end: the
// first at LeftEndMm, then LeftIntervals steps of s_w to the end of the left
// support zone, MiddleIntervals of 2 s_w through the middle, RightIntervals
// of s_w, the last RightEndMm from the right end.
//
// The support zones reach at least a quarter of the span each:
// k = ceil((l/4 - 50)/s_w) steps from a first station 50 mm in. The whole
// run has U = floor((l - 100)/s_w) steps of s_w, and what is left of them
// after both support zones, W = U - 2k, goes to the middle two at a time
// (W/2 steps of 2 s_w). The zones stay symmetric, as an office draws them:
// an odd step left over joins the run's remainder, and that is shared by the
// two ends, whole mm each (a beam too short for both zones has U/2 steps of
// s_w in each, the odd one to the ends likewise).
struct StirrupZones {
  int StepMm = 0; // s_w
  int LeftEndMm = 0;
  int LeftIntervals = 0;
  int MiddleIntervals = 0;
  int RightIntervals = 0;
  int RightEndMm = 0;

  int Stations() const { return LeftIntervals + MiddleIntervals + RightIntervals + 1; }
  std::vector<int> StationsMm() const; // from the left end
};

StirrupZones ZonesOf(int lengthMm, int stepMm);

struct Reinforcement {
  int LengthMm = 0;                // l
  int WidthMm = 0;                 // b, whole mm
  int HeightMm = 0;                // h
  codecheck::GivenSection Section; // with that b and h
  section::SectionLayout Layout;   // the bottom bars as the check lays them

  int CoverMm = 0;        // c, to the bottom bars
  int StirrupCoverMm = 0; // c_w = c - d_w
  int TopCoverMm = 0;     // to the top bars
  int BarLengthMm = 0;    // l - 2 x 20
  int LegLengthMm = 0;    // h - 2 c_w

  std::vector<BarPoint> Bottom; // lower row first, left to right
  std::vector<BarPoint> Top;
  std::vector<BarPoint> Side; // left face upwards, then the right face
  int SideSpacingMm = 0;      // between side bars' centres, the largest
  std::vector<double> Legs;   // the placed legs' centres, left to right
  int LegsWanted = 0;

  StirrupZones Zones;
  ElementOptions Options;
  // In order: 1 bottom, 2 top, 3 side (if any), then the transverse bars;
  // each with every bar of it the beam holds.
  std::vector<Position> Positions;
  std::vector<Cage> Cages;          // welded: one for each mark
  std::vector<PositionCount> Loose; // the bars outside the cages, by position
  std::vector<section::Finding> Findings;

  const Position& PositionOf(int pos) const;
  int TransversePos() const; // the first transverse position
};

// The bars of a section with its length and stirrups (LengthCm > 0,
// StirrupStepMm > 0).
Reinforcement ReinforcementOf(const codecheck::GivenSection& s, std::string_view separator,
                              const ElementOptions& options = {});

// A support's length under the beam: from 0 (the calculation's hinge) to a
// quarter of the beam.
bool BearingFits(int bearingMm, int lengthMm);

// The diameter of the top bars for legs of the given diameter.
int TopBarDiameterMm(int stirrupDiameterMm);

} // namespace rigel::drawings
