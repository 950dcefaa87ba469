#include "cli/sheet_program.h"

#include <climits>

#include <unistd.h>

namespace rigel::cli {

std::optional<std::string> SheetProgramPath() {
  char self[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0)
    return std::nullopt;
  const std::string exe(self, std::size_t(n));
  const std::string dir = exe.substr(0, exe.rfind('/') + 1);
  for (const std::string& candidate :
       {dir + "rigel-sheet", dir + RIGEL_SHEET_FROM_BINDIR "/rigel-sheet"})
    if (access(candidate.c_str(), X_OK) == 0)
      return candidate;
  return std::nullopt;
}

std::vector<char*> ArgvOf(std::vector<std::string>& args) {
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (std::string& a : args)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  return argv;
}

} // namespace rigel::cli
