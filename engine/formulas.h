#pragma once

#include <cstdint>

#include "engine/precision.h"
#include "engine/records.h"

// The design quantities of a simply supported crossbar under a uniform load.
// Each is evaluated left to right in extended precision, exactly in the order
// written, and rounded to double once on return. h0 = h - a is formed afresh
// in each formula that needs it.
namespace rigel {

double CalcMoment(std::int32_t q, std::int32_t L);                // M, kN*m
double CalcShear(std::int32_t q, std::int32_t L);                 // Q, kN
double CalcHeight(double M, double Rb, const TRigelState& state); // h, m
// CalcHeight in its two halves, for a search that keeps the first: the
// cube-root term, left in extended, and the delta added to it.
Extended CalcHeightRoot(double M, double Rb);
double CalcHeightFromRoot(Extended root, const TRigelState& state);
Extended CalcEffectiveDepth(double h, const TRigelState& state); // h0 = h - a, m
double CalcWidth(double h);                                      // b, m
double CalcAlphaM(double M, double h, double b, double Rb, const TRigelState& state);
double CalcXi(double alphaM);
double CalcAs(double Rb, double b, double xi, double h, const TRigelState& state); // mm2
double CalcQsw(double s);                                                          // kN/m
double CalcQswMin(double b);                                                       // kN/m
double CalcQb(double h, double b, const TRigelState& state);                       // kN
double CalcQswReq(double rest, double h, const TRigelState& state);                // kN/m
double CalcVolume(std::int32_t L, double h, double b);                             // m3

// The load in kgf per running metre, for the label beside the load field.
double LoadKgf(std::int32_t q);

} // namespace rigel
