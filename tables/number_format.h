#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace rigel::tables {

// How a column's figures read in the workbook. Only the look: a cell keeps
// the double the CSV writes, and the CSV keeps its own text.
struct NumberFormat {
  enum class Kind : std::uint8_t {
    General, // no format of its own: texts, or a column of mixed cells
    Fixed,   // a quantity with `decimals` after the point; 0 for counts
    Percent, // a share (1 is all) shown as a per cent with `decimals`
    YesNo,   // 1 shown as "да", 0 as "нет"; the cell stays the number
  };
  Kind kind = Kind::General;
  int decimals = 0;

  friend bool operator==(const NumberFormat&, const NumberFormat&) = default;
};

inline constexpr NumberFormat kGeneral{};
inline constexpr NumberFormat kWhole{NumberFormat::Kind::Fixed, 0};
inline constexpr NumberFormat kYesNo{NumberFormat::Kind::YesNo, 0};
constexpr NumberFormat Fixed(int decimals) { return {NumberFormat::Kind::Fixed, decimals}; }
constexpr NumberFormat Percent(int decimals) { return {NumberFormat::Kind::Percent, decimals}; }

// The workbook's format code ("0", "0.00", "0.0%", "\"да\";\"да\";\"нет\""),
// empty for General. The point is the file's own: Excel shows the reader's.
std::string FormatCode(NumberFormat f);

// About how many characters the value takes as the format shows it, for
// the column's width.
std::size_t ShownWidth(NumberFormat f, double value);

} // namespace rigel::tables
