#pragma once

#include <optional>

#include "codecheck/candidates.h"

namespace rigel::codecheck {

// The search alone: the cheapest passing candidate (none when none passes)
// and the count of candidates whose check it computed.
struct DesignSearch {
  std::optional<Candidate> Best;
  long CandidatesExamined = 0;
};

DesignSearch SearchCheapest(const DesignInputs& in, double steelPrice);

} // namespace rigel::codecheck
