/*
 * Runs one input through both the trial-by-trial path and CalculateDesign and compares the
 * results. Straightforward fills a state and an input the way the window does, counts rejected
 * trials through the retry callback and picks the bar row from the steel area. SameBits then
 * checks, in order, that both runs succeeded, that they rejected the same number of trials, chose
 * the same bar row and produced the same bits in every numeric field.
 */
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

#include "engine/bars.h"
#include "report/run.h"

// The bisecting search against the trial-by-trial one, every field bit for
// bit, shared by the sampled test and the run over every input.
namespace rigel::testing_support {

// Compares raw bits rather than values, so 0.0 and -0.0 differ and a NaN matches only a NaN with
// the same payload.
inline std::uint64_t Bits(double v) { return std::bit_cast<std::uint64_t>(v); }

// The trial-by-trial path: RunCalculation over SizeSection, as the window
// runs it.
struct Reference {
  long rejected = 0;
  TRigelState state;
  RunResult result;
  // Stays -1 when ChooseBarRow finds no row for the steel area.
  std::int32_t barRow = -1;
};

inline Reference Straightforward(std::int32_t q, std::int32_t L, std::int32_t gradeIndex,
                                 bool twoRows) {
  Reference ref;
  SetRows(ref.state, twoRows);
  TRigelInput input;
  input.LengthCm = L;
  input.LoadKn = q;
  input.GradeIndex = gradeIndex;
  ref.result = RunCalculation(input, ref.state, [&ref] { ++ref.rejected; });
  if (const auto row = ChooseBarRow(ref.result.SteelArea))
    ref.barRow = static_cast<std::int32_t>(*row);
  return ref;
}

// Every field, bit for bit; the first difference is enough to report.
inline testing::AssertionResult SameBits(std::int32_t q, std::int32_t L,
                                         std::int32_t gradeIndex, bool twoRows) {
  const Reference ref = Straightforward(q, L, gradeIndex, twoRows);
  const RunResult fast = CalculateDesign(q, L, gradeIndex, twoRows);
  // Prefixes every failure with the input, so a failure inside a loop over many inputs names the
  // case that broke.
  const std::string where = "q=" + std::to_string(q) + " L=" + std::to_string(L) +
                            " grade=" + std::to_string(gradeIndex) +
                            " rows=" + (twoRows ? "2" : "1") + ": ";
  if (!ref.result.Ok())
    return testing::AssertionFailure() << where << "reference failed: " << ref.result.ErrorText;
  if (!fast.Ok())
    return testing::AssertionFailure()
           << where << "bisecting search failed: " << fast.ErrorText;
  if (fast.RejectedTrials != ref.rejected)
    return testing::AssertionFailure()
           << where << "rejected " << fast.RejectedTrials << " vs " << ref.rejected;
  if (fast.BarRow != ref.barRow)
    return testing::AssertionFailure()
           << where << "bar row " << fast.BarRow << " vs " << ref.barRow;
  // The fast search's step is checked against both the state the reference leaves behind and the
  // step in its result.
  const struct {
    const char* name;
    double fast, ref;
  } fields[] = {
      {"HeightAdd", fast.HeightAdd, ref.state.HeightAdd},
      {"StirrupStep", fast.Step, ref.state.StirrupStep},
      {"Moment", fast.Moment, ref.result.Moment},
      {"Height", fast.Height, ref.result.Height},
      {"Width", fast.Width, ref.result.Width},
      {"Volume", fast.Volume, ref.result.Volume},
      {"SteelArea", fast.SteelArea, ref.result.SteelArea},
      {"Shear", fast.Shear, ref.result.Shear},
      {"Step", fast.Step, ref.result.Step},
      {"StepForce", fast.StepForce, ref.result.StepForce},
      {"ShearRest", fast.ShearRest, ref.result.ShearRest},
      {"StepForceReq", fast.StepForceReq, ref.result.StepForceReq},
  };
  for (const auto& f : fields)
    if (Bits(f.fast) != Bits(f.ref))
      return testing::AssertionFailure()
             << where << f.name << " bits " << Bits(f.fast) << " vs " << Bits(f.ref);
  return testing::AssertionSuccess();
}

} // namespace rigel::testing_support
