/*
 * Turns the rows choice into the rebar offset kept in the search state.
 */
#include "engine/records.h"

#include "engine/constants.h"

namespace rigel {

double RebarOffsetFor(bool twoRowsSelected) {
  return twoRowsSelected ? kOffsetTwoRowsM : kOffsetOneRowM;
}

void SetRows(TRigelState& state, bool twoRowsSelected) {
  state.RebarOffset = RebarOffsetFor(twoRowsSelected);
}

} // namespace rigel
