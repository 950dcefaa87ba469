#include "tables/columns.h"

#include <array>
#include <cstdint>
#include <utility>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "tables/decode.h"
#include "tables/result_columns.h"

namespace rigel::tables {

namespace {

// The accepted names, folded. The table's own names come first, so its
// output feeds straight back in.
constexpr std::array<std::pair<std::string_view, Role>, 35> kNames = {{
    {"length_cm", Role::Length},
    {"load_kn", Role::Load},
    {"grade", Role::Grade},
    {"rows", Role::Rows},
    {"class", Role::Class},
    {"классбетона", Role::Class},
    {"пролет,см", Role::Length},
    {"длина,см", Role::Length},
    {"нагрузка,кн/м", Role::Load},
    {"маркабетона", Role::Grade},
    {"рядов", Role::Rows},
    {"ряды", Role::Rows},
    {"ширина,мм", Role::Width},
    {"max_height", Role::MaxHeight},
    {"наибольшаявысота,мм", Role::MaxHeight},
    {"permanent", Role::Permanent},
    {"live", Role::Live},
    {"slab_permanent", Role::SlabPermanent},
    {"slab_live", Role::SlabLive},
    {"tributary", Role::Tributary},
    {"consequence_class", Role::ConsequenceClass},
    {"постоянная,кн/м", Role::Permanent},
    {"временная,кн/м", Role::Live},
    {"постояннаянаперекрытие,кпа", Role::SlabPermanent},
    {"временнаянаперекрытие,кпа", Role::SlabLive},
    {"грузоваяширина,м", Role::Tributary},
    {"класспоследствий", Role::ConsequenceClass},
    {"flange_width", Role::FlangeWidth},
    {"slab_thickness", Role::SlabThickness},
    {"crossbar_spacing", Role::CrossbarSpacing},
    {"top_bars", Role::TopBars},
    {"ширинаполки,мм", Role::FlangeWidth},
    {"толщинаплиты,мм", Role::SlabThickness},
    {"шагригелей,мм", Role::CrossbarSpacing},
    {"сжатыестержни", Role::TopBars},
}};

constexpr std::string_view kWidthName = "width";

} // namespace

std::string FoldName(std::string_view name) {
  std::string out;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(name.data());
  const auto length = static_cast<std::int32_t>(name.size());
  for (std::int32_t i = 0; i < length;) {
    UChar32 c = 0;
    U8_NEXT(bytes, i, length, c);
    if (c < 0)
      return {}; // not UTF-8: no name of ours
    if (u_isUWhiteSpace(c) || c == 0xFEFF)
      continue;
    c = u_tolower(c);
    if (c == 0x0451) // ё is written е as often as not
      c = 0x0435;
    char buf[U8_MAX_LENGTH];
    std::int32_t n = 0;
    U8_APPEND_UNSAFE(buf, n, c);
    out.append(buf, static_cast<std::size_t>(n));
  }
  return out;
}

Role RoleOf(std::string_view name) {
  const std::string folded = FoldName(name);
  for (const auto& [known, role] : kNames)
    if (folded == known)
      return role;
  if (IsResultColumnName(folded))
    return Role::Result;
  return Role::Other;
}

ColumnMap MapColumns(const std::vector<std::string>& header) {
  ColumnMap map;
  for (std::size_t i = 0; i < header.size(); ++i) {
    const Role role = RoleOf(header[i]);
    map.roles.push_back(role);
    std::optional<std::size_t>* slot = role == Role::Length             ? &map.length
                                       : role == Role::Load             ? &map.load
                                       : role == Role::Grade            ? &map.grade
                                       : role == Role::Rows             ? &map.rows
                                       : role == Role::Class            ? &map.concreteClass
                                       : role == Role::Permanent        ? &map.permanent
                                       : role == Role::Live             ? &map.live
                                       : role == Role::SlabPermanent    ? &map.slabPermanent
                                       : role == Role::SlabLive         ? &map.slabLive
                                       : role == Role::Tributary        ? &map.tributary
                                       : role == Role::ConsequenceClass ? &map.consequenceClass
                                       : role == Role::Width            ? &map.width
                                       : role == Role::MaxHeight        ? &map.maxHeight
                                       : role == Role::FlangeWidth      ? &map.flangeWidth
                                       : role == Role::SlabThickness    ? &map.slabThickness
                                       : role == Role::CrossbarSpacing  ? &map.crossbarSpacing
                                       : role == Role::TopBars          ? &map.topBars
                                                                        : nullptr;
    if (slot == nullptr)
      continue;
    if (*slot)
      throw FileError("в заголовке два столбца с одним смыслом: «" + header[**slot] + "» и «" +
                      header[i] + "»");
    *slot = i;
  }
  // "width" is also the original method's result column (in metres): it is
  // the design's fixed width only in a header with no other result column,
  // one that is no table's output.
  if (!map.width) {
    std::optional<std::size_t> width;
    int results = 0;
    for (std::size_t i = 0; i < header.size(); ++i) {
      if (map.roles[i] != Role::Result)
        continue;
      ++results;
      if (FoldName(header[i]) == kWidthName)
        width = i;
    }
    if (width && results == 1)
      map.width = width;
  }
  if (!map.length)
    throw FileError("в заголовке нет столбца длины (length_cm, «Пролет, см» или «Длина, см»)");
  if (!map.load)
    throw FileError("в заголовке нет столбца нагрузки (load_kn или «Нагрузка, кН/м»)");
  return map;
}

bool HasDesignColumns(const std::vector<std::string>& header) {
  bool length = false, load = false;
  for (const std::string& name : header) {
    const Role role = RoleOf(name);
    length = length || role == Role::Length;
    load = load || role == Role::Load;
  }
  return length && load;
}

} // namespace rigel::tables
