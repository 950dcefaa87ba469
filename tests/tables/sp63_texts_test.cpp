// The table's SP 63 texts, written in place with figures equal to the one
// before copied, against AppendValue row by row.
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "tables/result_columns.h"
#include "tables/sp63_columns.h"

namespace rigel::tables {
namespace {

std::string Appended(const Sp63Values& values) {
  std::string text;
  for (const ResultValue& v : values) {
    text += ',';
    AppendValue(text, v, '.');
  }
  return text;
}

Sp63Values Row(double bending, double shear, double crackLong, double crackShort,
               double deflection, double limit, bool ok) {
  const auto n = [](double v) { return ResultValue{v, false, false}; };
  return {n(bending),
          n(shear),
          n(crackLong),
          n(crackShort),
          n(deflection),
          n(limit),
          ResultValue{ok ? 1.0 : 0.0, true, false}};
}

TEST(Sp63Texts, EachRowAsAppendValueWritesIt) {
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<Sp63Values> rows = {
      Row(0.24332835443586484, 0.09007368504131982, 0.0023243835968586686,
          0.0023243835968586686, 1.1104508941271964, 9.5, true),
      // The limit and the verdict as the row before; the short crack as the long.
      Row(0.833980105063247, 0.180057804345358, 0.008244559493410018, 0.008244559493410018,
          6.522149471924839, 9.5, true),
      // Zero and minus zero differ in their bits and their texts.
      Row(1, 1, 0, -0.0, -0.0, 29.033333333333335, false),
      // A column's figure equal to the column before's only in value.
      Row(1, 1, 1, 1, 1, 1, true),
      Row(1e-300, 1.7976931348623157e308, inf, -inf, 123456789012345680, 1, false),
      Row(0.1, 0.1, 0.30000000000000004, 0.3, 0.3, 0.3, false),
  };
  Sp63Texts texts;
  for (const Sp63Values& row : rows) {
    std::array<char, Sp63Texts::kMaxChars> buffer{};
    char* end = texts.Put(buffer.data(), row);
    EXPECT_EQ(std::string(buffer.data(), end), Appended(row));
  }
}

TEST(Sp63Texts, EmptyValueLeavesItsFieldEmpty) {
  Sp63Values row = Row(0.5, 0.5, 0.5, 0.5, 0.5, 0.5, true);
  row[2].empty = true;
  Sp63Texts texts;
  std::array<char, Sp63Texts::kMaxChars> buffer{};
  EXPECT_EQ(std::string(buffer.data(), texts.Put(buffer.data(), row)),
            ",0.5,0.5,,0.5,0.5,0.5,1");
  // The field after an empty one is not taken from it.
  EXPECT_EQ(std::string(buffer.data(), texts.Put(buffer.data(), row)), Appended(row));
}

} // namespace
} // namespace rigel::tables
