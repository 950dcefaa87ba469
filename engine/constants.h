#pragma once

// The engine's fixed numbers. Decimal constants that enter the formulas as
// extended-precision literals are long double, so they keep the digits a
// double would lose; the rest are doubles, as the engine stores them.
namespace rigel {

inline constexpr long double kLoadFactor1 = 0.95L;
inline constexpr long double kLoadFactor2 = 1.05L;
inline constexpr long double kHeightFactor = 0.15L;
inline constexpr long double kWidthPerHeight = 0.5L; // b = 0.5 h
inline constexpr long double kOneThird = 1.0L / 3.0L;
inline constexpr long double kQswMinFactor = 648.0L;
inline constexpr long double kQbFactor = 2.16L;

// The stirrups: kStirrupLegs legs of the 8 mm bar a step, at its listed area.
inline constexpr int kStirrupLegs = 3;
inline constexpr int kStirrupDiameterMm = 8;
inline constexpr double kStirrupBarAreaMm2 = 50.3;
inline constexpr long double kRsMpa = 365.0L;      // tension steel's design strength
inline constexpr long double kRswKnM2 = 285000.0L; // the stirrups', kN/m2
inline constexpr double kOffsetOneRowM = 0.075;
inline constexpr double kOffsetTwoRowsM = 0.05;

// Sizing search.
inline constexpr long double kHeightIncrementM = 0.005L;
inline constexpr long double kStepDecrementM = 0.05L;
inline constexpr long double kAlphaMLimit = 0.433L;
inline constexpr double kReferenceStepM = 0.25;
inline constexpr double kInitialStepM = 0.25;
// A step below half a decrement means the exact arithmetic would have hit
// zero: the search stops there rather than divide by a zero step.
inline constexpr long double kSmallestStepM = kStepDecrementM / 2;

// Kilogram label: kN to kgf.
inline constexpr long double kKgfPerKn = 101.9L;

} // namespace rigel
