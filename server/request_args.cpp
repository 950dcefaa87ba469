/*
 * Turns a request's options, given as a JSON object or as form fields, into command arguments:
 * "--long-option=value" or a bare "--flag". A key must start with a lowercase Latin letter,
 * contain only lowercase letters, digits and underscores, be at most 40 characters, and not be one
 * of the options that name a file. A value may have at most 10000 characters and no NUL. The first
 * bad key or value stops the conversion: RequestArgs gets a Russian message and no arguments.
 */
#include "server/request_args.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <nlohmann/json.hpp>

namespace rigel::server {

namespace {

// Every option is flat; anything nested deeper is refused before parsing.
constexpr int kMaxDepth = 4;
// A 41-character key is refused, and its error quotes only the first 40 characters.
constexpr std::size_t kMaxKeyChars = 40;
constexpr std::size_t kMaxValueChars = 10000;

// Options of the commands that read or write a file by its name.
constexpr std::array<std::string_view, 10> kFileOptions = {
    "o",        "output",  "svg",     "xlsx",    "sheets",
    "drawings", "project", "designs", "drawing", "input"};

// The server asks for the JSON itself.
constexpr std::string_view kJsonKey = "json";

bool IsKey(std::string_view key) {
  if (key.empty() || key.size() > kMaxKeyChars || key.front() < 'a' || key.front() > 'z')
    return false;
  return std::all_of(key.begin(), key.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
}

// Underscores become hyphens, so "load_factor" becomes "--load-factor".
std::string Option(std::string_view key) {
  std::string option = "--";
  for (char c : key)
    option += c == '_' ? '-' : c;
  return option;
}

// The deepest nesting of arrays and objects, outside strings.
int Depth(std::string_view text) {
  // Brackets are counted only outside strings, and a backslash escape keeps an escaped quote from
  // ending a string. For example, {"a":[[1]]} has depth 3, and "[[[" inside a string adds nothing.
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"')
      inString = true;
    else if (c == '{' || c == '[')
      deepest = std::max(deepest, ++depth);
    else if (c == '}' || c == ']')
      --depth;
  }
  return deepest;
}

std::string Quoted(std::string_view key) { return "«" + std::string(key) + "»"; }

// A key's value as the option's text; false when it is not one.
bool AddOption(std::vector<std::string>& args, std::string_view key, std::string_view value,
               std::string& error) {
  // The checks run in order: key form, then file options, then the value. The message therefore
  // names the first rule broken.
  if (!IsKey(key)) {
    error = "неизвестный параметр " + Quoted(key.substr(0, kMaxKeyChars)) +
            ": имя — латинские строчные буквы, цифры и «_»";
    return false;
  }
  if (NamesAFile(key)) {
    error = "параметр " + Quoted(key) + " не принимается сервером: он называет файл";
    return false;
  }
  // The NUL test matters because the argument is later handed on as a C string, where a NUL would
  // cut it short.
  if (value.size() > kMaxValueChars || value.find('\0') != std::string_view::npos) {
    error = "значение параметра " + Quoted(key) + " длиннее 10000 знаков или содержит NUL";
    return false;
  }
  args.push_back(Option(key) + "=" + std::string(value));
  return true;
}

} // namespace

bool NamesAFile(std::string_view key) {
  return std::find(kFileOptions.begin(), kFileOptions.end(), key) != kFileOptions.end();
}

RequestArgs ArgsFromJson(std::string_view body) {
  RequestArgs r;
  if (Depth(body) > kMaxDepth) {
    r.error =
        "тело запроса вложено слишком глубоко: ожидался объект JSON с параметрами команды";
    return r;
  }
  nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
  if (j.is_discarded()) {
    r.error = "тело запроса — не JSON: ожидался объект с параметрами команды";
    return r;
  }
  if (!j.is_object()) {
    r.error = "ожидался объект JSON с параметрами команды";
    return r;
  }
  std::vector<std::string> args;
  for (const auto& [key, value] : j.items()) {
    std::string text;
    // null, false and the "json" key are dropped here, so only true reaches the flag branch below.
    if (value.is_null() || (value.is_boolean() && !value.get<bool>()) || key == kJsonKey)
      continue;
    if (value.is_boolean()) {
      // The probe runs AddOption with an empty value only to apply the key rules and set the
      // error. The bare option is then pushed in place of "--key=".
      std::vector<std::string> probe;
      if (!AddOption(probe, key, "", r.error))
        return r;
      args.push_back(Option(key));
      continue;
    }
    if (value.is_string()) {
      text = value.get<std::string>();
    } else if (value.is_number_integer()) {
      // Integers keep their JSON spelling. For example, 25 gives "--x=25".
      text = value.dump();
    } else if (value.is_number_float()) {
      // Checked here because dump prints a non-finite number as null, which would reach the
      // command as text.
      if (!std::isfinite(value.get<double>())) {
        r.error = "значение параметра " + Quoted(key) + " — не конечное число";
        return r;
      }
      text = value.dump();
    } else {
      // Arrays and objects end here. The key is cut to 40 characters because it has not yet passed
      // IsKey.
      r.error = "значение параметра " + Quoted(key.substr(0, kMaxKeyChars)) +
                " должно быть числом, строкой или логическим значением";
      return r;
    }
    if (!AddOption(args, key, text, r.error))
      return r;
  }
  r.args = std::move(args);
  return r;
}

RequestArgs ArgsFromFields(const std::vector<std::pair<std::string, std::string>>& fields) {
  RequestArgs r;
  std::vector<std::string> args;
  for (const auto& [key, value] : fields) {
    // A form checkbox sends "on". The flag test comes first, so a field holding "true" becomes a
    // bare flag before the json key or an empty value is considered.
    if (value == "true" || value == "on") {
      std::vector<std::string> probe;
      if (!AddOption(probe, key, "", r.error))
        return r;
      args.push_back(Option(key));
      continue;
    }
    // Empty and "false" values leave the option out, as a form does for an unticked box.
    if (value.empty() || value == "false" || key == kJsonKey)
      continue;
    if (!AddOption(args, key, value, r.error))
      return r;
  }
  r.args = std::move(args);
  return r;
}

} // namespace rigel::server
