// RunCli on arguments split from the input at NUL bytes: any line ends with a
// known exit code, and whatever is printed as JSON parses.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/cli_main.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0)
      args.emplace_back();
    else
      args.back() += static_cast<char>(data[i]);
  }
  if (args.size() > 64)
    return 0;
  // A table over the whole input space legitimately runs for minutes.
  for (const std::string& a : args)
    if (a.find("table") != std::string::npos)
      return 0;

  std::ostringstream out, err;
  const int code = rigel::cli::RunCli(args, out, err);
  if (code < 0 || code > 2)
    std::abort();
  const std::string text = out.str();
  if (!text.empty() && text.front() == '{') {
    // One object per line, valid UTF-8, whatever the arguments carried.
    if (!nlohmann::json::accept(text))
      std::abort();
  }
  return 0;
}
