#pragma once

#include <cstdint>

#include "engine/precision.h"
#include "engine/search.h"

// One design (search and final quantities) without re-evaluating at every
// trial what stays the same through the search. Every value it returns has
// the same bits as RunCalculation after SizeSection would give: the hoisted
// terms are evaluated once by exactly the operations the formulas use, and a
// pure function evaluated again gives the same bits.
namespace rigel {

// What the search and the run leave behind for one input.
struct FastDesign {
  SearchOutcome Outcome = SearchOutcome::Accepted;
  std::int32_t RejectedTrials = 0;
  double HeightAdd = 0;   // final state
  double StirrupStep = 0; // final state, also the reported step
  double Moment = 0;      // the RunResult quantities, valid when Accepted
  double Height = 0;
  double Width = 0;
  double Volume = 0;
  double SteelArea = 0;
  double Shear = 0;
  double StepForce = 0;
  double ShearRest = 0;
  double StepForceReq = 0;
  std::int32_t BarRow = -1; // ChooseBarRow of SteelArea, -1 when no row covers it
};

// The terms fixed by the load and the length, shared by every grade and rows
// choice of that pair.
struct BeamLoad {
  std::int32_t q = 0;
  std::int32_t L = 0;
  double Moment = 0; // CalcMoment(q, L)
  double Shear = 0;  // CalcShear(q, L)
};
BeamLoad MakeBeamLoad(std::int32_t q, std::int32_t L);

// The cube-root term of CalcHeight, kept in extended as CalcHeight adds the
// delta to it in extended; shared by both rows choices of a grade.
Extended HeightRootTerm(double M, double Rb);

// The design for a strength Rb and a rebar offset (as SetRows sets it), with
// the root term from HeightRootTerm(load.Moment, Rb).
FastDesign DesignFast(const BeamLoad& load, double Rb, Extended rootTerm, double rebarOffset);

// The same from the plain inputs.
FastDesign DesignFast(std::int32_t q, std::int32_t L, double Rb, double rebarOffset);

} // namespace rigel
