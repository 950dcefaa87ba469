#include "io/parse_errors.h"

#include <regex>
#include <typeinfo>
#include <vector>

#include "io/error_text.h"

namespace rigel::io {

namespace {

// One form of CLI11's English text (2.x) and its Russian telling; $1, $2, $3
// are what the form names (options, values, counts).
struct Detail {
  std::regex English;
  const char* Russian;
};

struct Kind {
  const std::type_info& Type;
  const char* Summary;
  std::vector<Detail> Details;
};

std::regex Re(const char* pattern) { return std::regex(pattern, std::regex::ECMAScript); }

const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds = {
      {typeid(CLI::ExtrasError),
       "неизвестный параметр или лишнее значение",
       {{Re("The following argument was not expected: (.*)"), "не ожидался аргумент: $1"},
        {Re("The following arguments were not expected: (.*)"), "не ожидались аргументы: $1"}}},
      {typeid(CLI::ArgumentMismatch),
       "у параметра нет значения или их несколько",
       {{Re("(.*): [0-9]+ required (.*) missing"), "$1: не задано значение $2"},
        {Re("(.*): At Most ([0-9]+) required but received ([0-9]+)"),
         "$1: значений $3, допустимо не больше $2"},
        {Re("(.*): At least ([0-9]+) required but received ([0-9]+)"),
         "$1: значений $3, нужно не меньше $2"},
        {Re("Expected exactly ([0-9]+) arguments to (.*), got ([0-9]+)"),
         "$2: значений $3, нужно ровно $1"},
        {Re("Expected at least ([0-9]+) arguments to (.*), got ([0-9]+)"),
         "$2: значений $3, нужно не меньше $1"},
        {Re("(.*) was given a disallowed flag override"), "$1: флагу нельзя задать значение"}}},
      {typeid(CLI::ExcludesError),
       "параметры несовместимы",
       {{Re("(.*) excludes (.*)"), "$1 несовместим с $2"}}},
      {typeid(CLI::RequiresError),
       "не хватает параметра",
       {{Re("(.*) requires (.*)"), "$1 требует $2"}}},
      {typeid(CLI::RequiredError),
       "не задан обязательный параметр",
       {{Re("A subcommand"), "нужна команда"},
        {Re("Requires at least ([0-9]+) subcommands"), "нужно не меньше $1 команд"},
        {Re("(--?[^ ]+) is required"), "параметр $1 обязателен"},
        {Re("(.+) is required"), "аргумент $1 обязателен"}}},
      {typeid(CLI::ConversionError),
       "неверное значение параметра",
       {{Re("(.*): Should be true/false or a number"),
         "$1: флагу нельзя задать такое значение"},
        {Re("(.*): too many inputs for a flag"), "$1: флагу задано несколько значений"},
        {Re("The value (.*) is not an allowed value for (.*)"), "$2: недопустимое значение $1"},
        {Re("Could not convert: (.*) = (.*)"), "$1: не удалось прочитать $2"}}},
      {typeid(CLI::ValidationError),
       "неверное значение параметра",
       {{Re("(--?[^ :]+): .*"), "$1: недопустимое значение"}}},
  };
  return kinds;
}

} // namespace

std::string UsageMessage(const CLI::ParseError& e) {
  // std::regex recurses once a character: a huge argument must be cut first.
  const std::string what = OneReadableLine(e.what());
  for (const Kind& kind : Kinds()) {
    if (typeid(e) != kind.Type)
      continue;
    for (const Detail& d : kind.Details) {
      std::smatch m;
      if (std::regex_match(what, m, d.English))
        return std::string(kind.Summary) + " (" + m.format(d.Russian) + ")";
    }
    return kind.Summary;
  }
  return "ошибка в командной строке";
}

} // namespace rigel::io
