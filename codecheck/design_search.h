#pragma once

#include <optional>
#include <vector>

#include "codecheck/candidates.h"

namespace rigel::codecheck {

// The most alternatives a design lists.
inline constexpr int kMaxAlternatives = 50;

// The search alone: the cheapest passing candidate (none when none passes),
// the cheapest passing candidate of each height, the first of them asked
// for, by cost and then height (the answer first), and the count of
// candidates whose check it computed.
struct DesignSearch {
  std::optional<Candidate> Best;
  std::vector<Candidate> Alternatives;
  long CandidatesExamined = 0;
};

DesignSearch SearchCheapest(const DesignInputs& in, const DesignSpace& space,
                            int alternatives = 1);

// The cheapest of each height's candidates (Cheapest's order within one
// height), listed by cost and then height, the answer (Cheapest of all)
// first; the first `count` of them.
std::vector<Candidate> ListAlternatives(const std::vector<Candidate>& passing, int count);

} // namespace rigel::codecheck
