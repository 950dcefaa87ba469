#pragma once

#include <string>
#include <string_view>

#include "codecheck/given_section.h"

namespace rigel::codecheck {

inline constexpr double kConcreteWeightKnM3 = 25;

// The loads on the beam and the moments and shear they cause; kN, m.
struct Loads {
  double SelfWeightKnM = 0;     // g = 25 b h, 0 when q already holds it
  double ServiceKnM = 0;        // q_n = q + g
  double LoadFactor = 0;        // k_f as applied
  double DesignKnM = 0;         // q_d = k_f q_n
  double MomentKnM = 0;         // q_d l^2 / 8
  double ShearKn = 0;           // q_d l / 2, at the support
  double ServiceMomentKnM = 0;  // M_ser = q_n l^2 / 8
  double LongTermMomentKnM = 0; // M_l = psi_l M_ser
};

Loads LoadsOf(const GivenSection& s);

// The factor applied when none is given, as a field's placeholder and the
// help show it: "0,95×1,05" (between: what stands between the figures).
std::string DefaultLoadFactorText(std::string_view separator, std::string_view between = "×");

} // namespace rigel::codecheck
