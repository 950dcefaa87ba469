#pragma once

#include <array>
#include <string>
#include <vector>

#include "codecheck/design.h"
#include "codecheck/given_section.h"
#include "tables/result_columns.h"
#include "tables/sp63_columns.h"

namespace rigel::tables {

// The design by the code of `batch --by-code`, after the inputs, in the
// order of CodeDesignValuesOf. Concrete and steel are the whole beam's;
// the verdict is the check's own column.
inline constexpr std::array<ColumnName, 11> kCodeDesignColumns = {{
    {"b_mm", "Ширина b, мм", kWhole},
    {"h_mm", "Высота h, мм", kWhole},
    {"bar_count", "Нижних стержней, шт.", kWhole},
    {"bar_diameter_mm", "Диаметр нижних стержней, мм", kWhole},
    {"bar_rows", "Рядов нижних стержней", kWhole},
    {"stirrup_legs", "Ветвей хомутов", kWhole},
    {"stirrup_diameter_mm", "Диаметр хомутов, мм", kWhole},
    {"stirrup_step_mm", "Шаг хомутов у опор, мм", kWhole},
    {"concrete_m3", "Бетон на балку, м³", Fixed(3)},
    {"steel_kg", "Сталь на балку, кг", Fixed(1)},
    kSp63Columns.back(),
}};
inline constexpr std::size_t kCodeConcreteColumn = 8;
inline constexpr std::size_t kCodeSteelColumn = 9;

using CodeDesignValues = std::array<ResultValue, kCodeDesignColumns.size()>;

// A row designed by the code: the chosen section (its rows One or Two) and
// its check's figures, or, when no candidate passes, only the verdict 0 and
// the line naming the check that fails closest.
struct CodeDesign {
  bool found = false;
  codecheck::GivenSection section;
  CodeDesignValues values{};
  Sp63Values sp63{}; // the check's figures of the chosen section
  std::string failure;
  // The answer and the cheapest of each other height, for the row's note;
  // asked for only when notes are made.
  std::vector<codecheck::DesignAlternative> alternatives;
};

// The design by the code of a row, with its loads and materials as the
// check of that row takes them; the original method's section plays no
// part. The alternatives list as many as asked for (1: the answer alone).
CodeDesign CodeDesignOf(const TRigelInput& input, section::Exposure where,
                        const Sp63Options& options, const codecheck::DesignSpace& space,
                        int alternatives = 1);

// Concrete (m³) and steel (kg) of the whole list: the rows' cells summed.
struct CodeTotals {
  double concreteM3 = 0;
  double steelKg = 0;
  void Add(const CodeDesign& row);
};

} // namespace rigel::tables
