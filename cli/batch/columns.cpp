#include "cli/batch/columns.h"

#include <array>
#include <cstdint>
#include <utility>

#include "cli/batch/decode.h"
#include "cli/batch/result_columns.h"

namespace rigel::cli::batch {

namespace {

// The accepted names, folded. The table's own names come first, so its
// output feeds straight back in.
constexpr std::array<std::pair<std::string_view, Role>, 9> kNames = {{
    {"length_cm", Role::Length},
    {"load_kn", Role::Load},
    {"grade", Role::Grade},
    {"rows", Role::Rows},
    {"пролет,см", Role::Length},
    {"длина,см", Role::Length},
    {"нагрузка,кн/м", Role::Load},
    {"маркабетона", Role::Grade},
    {"рядов", Role::Rows},
}};
constexpr std::string_view kRowsAlso = "ряды";

// The code point at s[i] (valid UTF-8), advancing i past it.
std::uint32_t NextCodePoint(std::string_view s, std::size_t& i) {
  const auto c = static_cast<unsigned char>(s[i]);
  std::size_t n = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
  std::uint32_t cp = n == 0 ? c : n == 1 ? (c & 0x1Fu) : n == 2 ? (c & 0x0Fu) : (c & 0x07u);
  ++i;
  for (; n > 0 && i < s.size(); --n, ++i)
    cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3Fu);
  return cp;
}

void PutCodePoint(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool IsSpace(std::uint32_t cp) {
  return cp == ' ' || cp == '\t' || cp == 0xA0 || cp == 0x2007 || cp == 0x2009 ||
         cp == 0x202F || cp == 0xFEFF;
}

std::uint32_t Lower(std::uint32_t cp) {
  if (cp >= 'A' && cp <= 'Z')
    return cp + 0x20;
  if (cp >= 0x0410 && cp <= 0x042F) // А…Я
    return cp + 0x20;
  if (cp >= 0x0400 && cp <= 0x040F) // Ѐ…Џ, Ё among them
    return cp + 0x50;
  return cp;
}

} // namespace

std::string FoldName(std::string_view name) {
  std::string out;
  if (!IsValidUtf8(name))
    return out;
  for (std::size_t i = 0; i < name.size();) {
    std::uint32_t cp = Lower(NextCodePoint(name, i));
    if (IsSpace(cp))
      continue;
    if (cp == 0x0451) // ё is written е as often as not
      cp = 0x0435;
    PutCodePoint(out, cp);
  }
  return out;
}

Role RoleOf(std::string_view name) {
  const std::string folded = FoldName(name);
  for (const auto& [known, role] : kNames)
    if (folded == known)
      return role;
  if (folded == kRowsAlso)
    return Role::Rows;
  if (IsResultColumnName(folded))
    return Role::Result;
  return Role::Other;
}

ColumnMap MapColumns(const std::vector<std::string>& header) {
  ColumnMap map;
  for (std::size_t i = 0; i < header.size(); ++i) {
    const Role role = RoleOf(header[i]);
    map.roles.push_back(role);
    std::optional<std::size_t>* slot = role == Role::Length  ? &map.length
                                       : role == Role::Load  ? &map.load
                                       : role == Role::Grade ? &map.grade
                                       : role == Role::Rows  ? &map.rows
                                                             : nullptr;
    if (slot == nullptr)
      continue;
    if (*slot)
      throw FileError("в заголовке два столбца с одним смыслом: «" + header[**slot] + "» и «" +
                      header[i] + "»");
    *slot = i;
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

} // namespace rigel::cli::batch
