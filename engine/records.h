#pragma once

#include <cstdint>
#include <string>

namespace rigel {

// The inputs of one calculation, as the window's fields hold them.
struct TRigelInput {
  std::int32_t LengthCm = 720;   // L, cm, edge to edge of the supports
  std::int32_t LoadKn = 130;     // q, kN per running metre
  std::int32_t GradeIndex = -1;  // selected grade list item, or -1 for none
  std::string GradeText = "400"; // what the grade field shows; report text only
};

// The search state the window owns for its whole life; all lengths in metres.
struct TRigelState {
  double HeightAdd = 0.0;   // delta added to the computed height
  double StirrupStep = 0.0; // stirrup spacing near the supports
  double RebarOffset = 0.0; // bottom face to the bars' centroid; set only by SetRows
};

// RebarOffset for the rows choice: 5 cm for two rows, 7.5 cm for one. The
// pairing is deliberately the reverse of what the help text says.
double RebarOffsetFor(bool twoRowsSelected);

// Sets RebarOffset from the rows choice, as the window does on activation
// and on every click of a rows option.
void SetRows(TRigelState& state, bool twoRowsSelected);

} // namespace rigel
