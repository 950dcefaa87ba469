#pragma once

#include <optional>
#include <string>

#include "codecheck/candidates.h"
#include "codecheck/check.h"
#include "codecheck/cost.h"
#include "codecheck/design_search.h"
#include "codecheck/given_section.h"

// The design by the code: the cheapest section of the candidate space that
// passes every check of SP 63.13330.2018.
namespace rigel::codecheck {

struct DesignOptions {
  double SteelPrice = kDefaultSteelPrice; // k_s, in (0, kMaxSteelPrice]
  std::string Separator = ",";            // the decimal separator of the texts
};

struct DesignResult {
  bool Found = false;
  // The chosen section, or when none passes the largest of the space.
  GivenSection Section;
  SectionCost Cost;
  SectionCheck Check; // of Section, in full
  long CandidatesExamined = 0;
  // None passes: the rule of the largest section's check that fails closest
  // to passing, and one Russian line naming it and the section.
  std::string ClosestRule;
  std::string Failure;
};

DesignResult DesignByCode(const DesignInputs& inputs, const DesignOptions& options);

// The loads and materials of a section, its own sizes, bars and stirrups
// left for the design to choose.
DesignInputs DesignInputsOf(const GivenSection& s);

} // namespace rigel::codecheck
