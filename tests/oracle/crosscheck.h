#pragma once

// Shared by the default cross-check and the long sweep: one input set, how
// to hand it to rigel-cli and to the oracle, and the comparison of both.

#include <cstdint>
#include <string>
#include <vector>

namespace rigel::oracle_check {

struct Case {
  int Length = 720;
  int Load = 130;
  int Grade = -1;         // list item 0..5, or -1 for a typed text
  std::string GradeText;  // with Grade -1 and TextGiven: the typed text
  bool TextGiven = false; // false with Grade -1: neither option, the tool's default
  int Rows = 1;           // 1 or 2; 0 leaves --rows out (the default, one row)
  std::string Separator = ",";
};

// The tool's arguments for c; json selects --json.
std::vector<std::string> CliArgs(const Case& c, bool json);

// Inputs and the command line, for failure messages.
std::string Describe(const Case& c, bool json);

// Runs c through rigel::cli::RunCli and the oracle. Returns "" when every
// value matches bit for bit and every line character for character, else
// the first differing field with both sides.
std::string CompareJson(const Case& c);
std::string CompareText(const Case& c);

// Deterministic generator, the same sequence on every platform.
class Rng {
public:
  explicit Rng(std::uint64_t seed) : State(seed) {}
  std::uint64_t Next();
  int Between(int lo, int hi); // inclusive
private:
  std::uint64_t State;
};

// The grade choices the samples draw from: the six items, typed texts and
// the tool's default.
std::vector<Case> GradeVariants();

// One case drawn across the whole accepted range (with a small share of
// out-of-range values when outOfRange is set).
Case RandomCase(Rng& rng, bool outOfRange);

// The bounds grid: lengths and loads at and around each limit, negative and
// 32-bit extremes, times every grade variant and both rows.
std::vector<Case> BoundaryGrid();

// One call of "rigel-cli table": inclusive ranges with their steps, a list
// grade text or "all", "1", "2" or "all" for the rows.
struct TableRange {
  int LengthFrom, LengthTo, LengthStep;
  int LoadFrom, LoadTo, LoadStep;
  std::string Grade = "all";
  std::string Rows = "all";
  int Threads = 1;
};

std::vector<std::string> TableArgs(const TableRange& t);

// Runs the table and compares every row with the oracle: the header, each
// expected row present exactly once, every value bit for bit. Returns "" or
// the first difference; rows counts the data rows read.
std::string CompareTable(const TableRange& t, long* rows = nullptr);

struct Tally {
  long Cases = 0;
  long Failures = 0;
  long Errors = 0;                        // range errors among the cases
  std::vector<std::string> FirstFailures; // at most a few, in order
};

// Compares every case, keeping the first few failure descriptions.
void CheckAll(const std::vector<Case>& cases, bool json, Tally& tally, size_t keep = 20);

} // namespace rigel::oracle_check
