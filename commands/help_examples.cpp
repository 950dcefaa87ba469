/*
 * Keeps up to three example command lines for each command in a constexpr table, and HelpExamples
 * turns one entry into the text that ends that command's help. The entry whose command is empty
 * belongs to the program's own help.
 */
#include "commands/help_examples.h"

#include <array>
#include <string_view>

namespace rigel::cli {

namespace {

struct Examples {
  std::string_view command;
  // The slot count is fixed at three; an entry with fewer examples leaves a slot as "", as section
  // does.
  std::array<std::string_view, 3> lines;
};

constexpr Examples kExamples[] = {
    {"",
     {"rigel-cli --length 600 --load 500 --grade 300 --rows 2",
      "rigel-cli check --section 300x600 --bars 6x22 --stirrups 2x8@200",
      "rigel-cli batch список.csv --by-code --xlsx результат.xlsx"}},
    {"report",
     {"rigel-cli --length 600 --load 500 --grade 300 --rows 2",
      "rigel-cli report --grade-text 500 --separator ,", "rigel-cli report --json"}},
    {"section",
     {"rigel-cli section --rows 2",
      "rigel-cli section --length 900 --exposure outdoor --svg r.svg", ""}},
    {"table",
     {"rigel-cli table --length 300:900:300 --load 100 --grade 300 --rows 1",
      "rigel-cli table --length 120:1200:60 --load 10:1000:10 -o таблица.csv",
      "rigel-cli table --length 600 --load 1:1000 --with-sp63 --xlsx таблица.xlsx"}},
    {"batch",
     {"rigel-cli batch список.csv -o результат.csv",
      "rigel-cli batch список.csv --by-code --xlsx результат.xlsx",
      "rigel-cli batch список.csv --sheets листы.pdf --drawings чертежи.pdf"}},
    {"sheet",
     {"rigel-cli sheet --title \"Склад №2, ригель Р-3\" -o r3.pdf",
      "rigel-cli sheet --length 600 --load 500 --grade 300 --rows 2 -o r4.png",
      "rigel-cli sheet --by-code --length 900 --permanent 60 --live 40 -o записка.pdf"}},
    {"check",
     {"rigel-cli check",
      "rigel-cli check --load 50 --section 300x600 --bars 6x22 --stirrups 2x8@200",
      "rigel-cli check --long-term-share 0.6 --json"}},
    {"design",
     {"rigel-cli design", "rigel-cli design --length 900 --load 200 --class B25",
      "rigel-cli design --steel-price 20 --json"}},
    {"drawing",
     {"rigel-cli drawing --rows 2 --title \"Ригель Р-1\" -o r1.pdf",
      "rigel-cli drawing --by-code --length 900 --load 200 -o r5.dxf",
      "rigel-cli drawing --section 400x1200 --bars 8x25 --stirrups 4x10@100 -o r2.dxf"}},
    {"diagram",
     {"rigel-cli diagram -o эпюры.png",
      "rigel-cli diagram --load 50 --section 300x600 --bars 4x20 --stirrups 2x8@150 -o m.svg",
      "rigel-cli diagram --permanent 20 --live 30 --section 300x600 --bars 4x20 "
      "--stirrups 2x8@150 -o m.pdf"}},
};

} // namespace

std::string HelpExamples(const std::string& command) {
  // The lookup is a linear search on the exact command name, and the first entry that matches
  // wins.
  for (const Examples& e : kExamples) {
    if (e.command != command)
      continue;
    std::string text = "Примеры:\n";
    // Empty slots are skipped, and each line is indented by two spaces under the "Примеры:"
    // heading.
    for (const std::string_view line : e.lines)
      if (!line.empty())
        text += "  " + std::string(line) + '\n';
    return text;
  }
  // A command with no entry gets an empty string, not a heading with nothing under it.
  return {};
}

} // namespace rigel::cli
