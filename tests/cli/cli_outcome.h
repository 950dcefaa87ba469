#pragma once

// Runs the tool in-process and keeps what it wrote, for the tests of its
// command-line contract.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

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

// What a command printed as JSON, with or without a failed check (exit 3).
inline nlohmann::ordered_json Json(const std::vector<std::string>& args) {
  const Outcome o = Cli(args);
  EXPECT_TRUE(o.code == 0 || o.code == 3) << o.err;
  return nlohmann::ordered_json::parse(o.out);
}

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

} // namespace rigel::cli::test_support
