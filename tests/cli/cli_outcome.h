#pragma once

// Runs the tool in-process and keeps what it wrote, for the tests of its
// command-line contract.
#include <sstream>
#include <string>
#include <vector>

#include "commands/run_cli.h"

namespace rigel::cli::test_support {

struct Outcome {
  int code;
  std::string out, err;
};

inline Outcome Cli(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int code = RunCli(args, out, err);
  return {code, out.str(), err.str()};
}

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

} // namespace rigel::cli::test_support
