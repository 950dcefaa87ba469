#pragma once

#include <cstdint>

#include "commands/table/plan.h"
#include "engine/precision.h"
#include "engine/search.h"
#include "tables/table_rows.h"

// The table as it was before the bisecting search: every trial tried in a
// loop with the shared terms hoisted out of it, and the same CSV rows. Kept
// here only so make bench can give the speed-up within one run; the product
// has one trial evaluator (engine/trial.*).
namespace rigel::bench {

struct BaselineDesign {
  SearchOutcome Outcome = SearchOutcome::Accepted;
  std::int32_t RejectedTrials = 0;
  double HeightAdd = 0;
  double StirrupStep = 0;
  double Moment = 0;
  double Height = 0;
  double Width = 0;
  double Volume = 0;
  double SteelArea = 0;
  double Shear = 0;
  double StepForce = 0;
  double ShearRest = 0;
  double StepForceReq = 0;
  std::int32_t BarRow = -1;
};

struct BaselineLoad {
  std::int32_t q = 0;
  std::int32_t L = 0;
  double Moment = 0;
  double Shear = 0;
};
BaselineLoad MakeBaselineLoad(std::int32_t q, std::int32_t L);
Extended BaselineRootTerm(double M, double Rb);
BaselineDesign BaselineDesignFast(const BaselineLoad& load, double Rb, Extended rootTerm,
                                  double rebarOffset);
BaselineDesign BaselineDesignFast(std::int32_t q, std::int32_t L, double Rb,
                                  double rebarOffset);

// FillBlock as it was, over the baseline design.
void BaselineFillBlock(const tables::TablePlan& plan, std::size_t first, std::size_t last,
                       tables::Block& block, tables::StepTexts& steps);

} // namespace rigel::bench
