#pragma once

#include <optional>
#include <string>
#include <vector>

#include "codecheck/candidates.h"
#include "codecheck/check.h"
#include "codecheck/cost.h"
#include "codecheck/design_search.h"
#include "codecheck/given_section.h"

// The design by the code: the cheapest section of the candidate space that
// passes every check of SP 63.13330.2018.
namespace rigel::codecheck {

struct DesignOptions {
  // The widths, the height cap, over-reinforcement and the prices k_s, k_fw.
  DesignSpace Space;
  int Alternatives = 1;        // how many to list, 1 ... kMaxAlternatives
  std::string Separator = ","; // the decimal separator of the texts
};

// One of the alternatives: the cheapest passing section of its height.
struct DesignAlternative {
  GivenSection Section; // its rows One or Two, ready to check
  SectionCost Cost;
};

struct DesignResult {
  bool Found = false;
  // The chosen section, or when none passes the largest of the space (none
  // at all when the space holds no section: Section is then empty).
  GivenSection Section;
  SectionCost Cost;
  SectionCheck Check; // of Section, in full
  long CandidatesExamined = 0;
  // The answer first, then the cheapest of each other height by cost and
  // height, as many as asked for and found.
  std::vector<DesignAlternative> Alternatives;
  // None passes: the rule of the largest section's check that fails closest
  // to passing, and one Russian line naming it and the section and, where
  // one of the user's constraints binds, that constraint.
  std::string ClosestRule;
  std::string Failure;
};

DesignResult DesignByCode(const DesignInputs& inputs, const DesignOptions& options);

// The loads and materials of a section, its own sizes, bars and stirrups
// left for the design to choose.
DesignInputs DesignInputsOf(const GivenSection& s);

} // namespace rigel::codecheck
