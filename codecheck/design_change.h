#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "codecheck/design.h"
#include "codecheck/given_section.h"

namespace rigel::codecheck {

// What the design by the code changed, old → new, for the sizes, the bars
// and the stirrups that differ: "Изменено: h 632,5 → 850 мм; стержни 6⌀28 →
// 6⌀32 A400", or that nothing did.
std::string DesignChangeLine(const GivenSection& before, const GivenSection& after,
                             std::string_view separator);

// "На погонный метр: бетон 0,213 м³, опалубка 1,95 м², сталь 52,3 кг".
std::string CostPerMetreLine(const GivenSection& s, std::string_view separator);

// The alternatives as a table: the size, the bars, the stirrups, the cost
// per metre and how much dearer than the answer each is («ответ» on the
// answer's own row).
enum AlternativeColumn {
  kSizeColumn,
  kBarsColumn,
  kStirrupsColumn,
  kCostColumn,
  kDearerColumn,
  kAlternativeColumns
};
using AlternativeRow = std::array<std::string, kAlternativeColumns>;
inline constexpr std::array<std::string_view, kAlternativeColumns> kAlternativeTitles = {
    "b × h, мм", "арматура", "хомуты", "стоимость", "дороже"};
std::vector<AlternativeRow> AlternativeRows(const std::vector<DesignAlternative>& alternatives,
                                            std::string_view separator);

} // namespace rigel::codecheck
