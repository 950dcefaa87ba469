// The batch designing by the code, on a short list of any bytes with a
// class column, through the real command: it ends with a known exit code,
// a usage error writes nothing, and a list it designs writes a CSV whose
// every row has the header's width. The seeds carry class columns, good
// and bad, so the row's class is fuzzed with the rest.
//
// Input: one byte of options (--with-sp63, --class B25, --exposure ground,
// --long-term-share 0,6), then the list; only its first four lines are
// kept, as each row is a search of tens of milliseconds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#include "commands/run_cli.h"
#include "tables/csv_tokens.h"

namespace {

void Check(bool ok) {
  if (!ok)
    std::abort();
}

constexpr int kLines = 4;

std::string FirstLines(std::string_view text) {
  std::size_t end = 0;
  for (int i = 0; i < kLines && end < text.size(); ++i) {
    const std::size_t nl = text.find('\n', end);
    end = nl == std::string_view::npos ? text.size() : nl + 1;
  }
  return std::string(text.substr(0, end));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0)
    return 0;
  const std::uint8_t pick = data[0];
  const std::string list =
      FirstLines(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  const int fd = ::memfd_create("list", MFD_CLOEXEC);
  if (fd < 0)
    return 0;
  Check(::write(fd, list.data(), list.size()) == static_cast<ssize_t>(list.size()));
  std::vector<std::string> args = {"batch", "/proc/self/fd/" + std::to_string(fd), "--by-code"};
  if (pick & 1)
    args.push_back("--with-sp63");
  if (pick & 2)
    args.insert(args.end(), {"--class", "B25"});
  if (pick & 4)
    args.insert(args.end(), {"--exposure", "ground"});
  if (pick & 8)
    args.insert(args.end(), {"--long-term-share", "0,6"});
  std::ostringstream out, err;
  const int code = rigel::cli::RunCli(args, out, err);
  ::close(fd);
  Check(code == 0 || code == 1 || code == 2);
  if (code == 2) {
    Check(out.str().empty());
    return 0;
  }
  const std::string csv = out.str();
  rigel::tables::CsvTokenizer tokens(csv, ',');
  rigel::tables::CsvRecord r;
  std::size_t width = 0;
  for (bool first = true; tokens.Next(r); first = false) {
    Check(!r.strayQuote);
    if (first)
      width = r.fields.size();
    Check(r.fields.size() == width);
  }
  return 0;
}
