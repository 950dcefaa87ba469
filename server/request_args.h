#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rigel::server {

// A request's options turned into a command's arguments, or the Russian
// reason they cannot be (then args is empty).
struct RequestArgs {
  std::vector<std::string> args;
  std::string error;
  bool Ok() const { return error.empty(); }
};

// The options of one command from a JSON object: each key a long option
// without its dashes, hyphens written as underscores ("load_factor" is
// --load-factor); a string or number its value, true a flag, false and null
// left out. The options that name a file are refused: the server makes its
// own files, and a request never names one of the machine's.
RequestArgs ArgsFromJson(std::string_view body);

// The same for options given as a form or a query (batch uploads): each
// value a string, "true" or "on" of a flag.
RequestArgs ArgsFromFields(const std::vector<std::pair<std::string, std::string>>& fields);

// Whether the option spelt key (underscores) names a file to read or write.
bool NamesAFile(std::string_view key);

} // namespace rigel::server
