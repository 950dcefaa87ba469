// rigel-server's reading of a request's options: any body as JSON, and the
// same bytes as form fields (a line each, "key=value"). Whatever comes in,
// the options handed to the tool are long options, never one that names a
// file, never a NUL.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "server/request_args.h"

namespace {

void Expect(const rigel::server::RequestArgs& r) {
  if (!r.Ok() && !r.args.empty())
    std::abort();
  for (const std::string& a : r.args) {
    if (!a.starts_with("--") || a.find('\0') != std::string::npos)
      std::abort();
    const std::string key =
        a.substr(2, a.find('=') == std::string::npos ? std::string::npos : a.find('=') - 2);
    std::string spelt;
    for (char c : key)
      spelt += c == '-' ? '_' : c;
    if (rigel::server::NamesAFile(spelt))
      std::abort();
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  Expect(rigel::server::ArgsFromJson(body));
  std::vector<std::pair<std::string, std::string>> fields;
  std::size_t start = 0;
  while (start <= body.size()) {
    const std::size_t end = std::min(body.find('\n', start), body.size());
    const std::string_view line = body.substr(start, end - start);
    const std::size_t eq = line.find('=');
    fields.emplace_back(std::string(line.substr(0, eq)),
                        eq == std::string_view::npos ? "" : std::string(line.substr(eq + 1)));
    start = end + 1;
  }
  Expect(rigel::server::ArgsFromFields(fields));
  return 0;
}
