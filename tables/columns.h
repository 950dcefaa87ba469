#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rigel::tables {

// What a column of the input holds.
enum class Role {
  Length, // beam length, cm
  Load,   // kN per running metre
  Grade,  // grade list item
  Rows,   // 1 or 2
  Class,  // a concrete class, overriding the grade's in the check by SP 63
  // The loads given split or from the slab, and the class of consequences:
  // the check's and the design by the code's, in place of the load column.
  Permanent,
  Live,
  SlabPermanent,
  SlabLive,
  Tributary,
  ConsequenceClass,
  Width,     // a fixed width for the design by the code, mm (also "width" alone)
  MaxHeight, // a height cap for the design by the code, mm
  // The row's slab and compression bars: the check's flange (width and
  // thickness), the crossbars' spacing and its top bars with --with-sp63,
  // the slab a design by the code casts with --by-code.
  FlangeWidth,
  SlabThickness,
  CrossbarSpacing,
  TopBars,
  Result, // a result column of an earlier run: computed anew, not carried
  Other,  // carried through as it stands
};

// A header name as it is compared: lower case by Unicode's rules (Cyrillic
// too, ё as е), with every space, no-break ones included, removed.
std::string FoldName(std::string_view name);

// The role a header name gives its column.
Role RoleOf(std::string_view name);

// The columns of a header row, by role.
struct ColumnMap {
  std::vector<Role> roles; // one per header field
  std::optional<std::size_t> length, load, grade, rows, concreteClass;
  std::optional<std::size_t> permanent, live, slabPermanent, slabLive, tributary,
      consequenceClass;
  std::optional<std::size_t> width, maxHeight; // the design by the code's, per row
  std::optional<std::size_t> flangeWidth, slabThickness, crossbarSpacing, topBars;
};

// The header's roles; FileError when the length or the load column is
// missing or a role is given to two columns.
ColumnMap MapColumns(const std::vector<std::string>& header);

// Whether the header has both a length and a load column.
bool HasDesignColumns(const std::vector<std::string>& header);

} // namespace rigel::tables
