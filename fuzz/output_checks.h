#pragma once

// What the drawing fuzzers hold every SVG and DXF to: the SVG parses as
// XML (expat, a reader of its own) with <svg> at its root and gives back
// its texts; the DXF is pairs of lines, each code a group code and each
// value of the type its code wants, numbers finite, no control byte, every
// backslash of a text the start of a \U+XXXX escape, and it ends with EOF.
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <expat.h>

namespace rigel::fuzz {

inline void Check(bool ok) {
  if (!ok)
    std::abort();
}

struct SvgTexts {
  int Depth = 0;
  bool RootSvg = false;
  bool InText = false;
  std::vector<std::string> Texts; // each <text> element's characters, in order
};

// The texts of an SVG document; aborts when it is not well-formed XML.
inline std::vector<std::string> CheckSvg(const std::string& svg) {
  SvgTexts seen;
  XML_Parser parser = XML_ParserCreate("UTF-8");
  Check(parser != nullptr);
  XML_SetUserData(parser, &seen);
  XML_SetElementHandler(
      parser,
      [](void* data, const XML_Char* name, const XML_Char**) {
        auto& s = *static_cast<SvgTexts*>(data);
        const std::string_view n(name);
        if (s.Depth++ == 0)
          s.RootSvg = n == "svg";
        Check(!s.InText); // a text holds characters only
        if (n == "text") {
          s.InText = true;
          s.Texts.emplace_back();
        }
      },
      [](void* data, const XML_Char*) {
        auto& s = *static_cast<SvgTexts*>(data);
        --s.Depth;
        s.InText = false;
      });
  XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* text, int length) {
    auto& s = *static_cast<SvgTexts*>(data);
    if (s.InText)
      s.Texts.back().append(text, static_cast<std::size_t>(length));
  });
  const bool parsed =
      XML_Parse(parser, svg.data(), static_cast<int>(svg.size()), 1) == XML_STATUS_OK;
  XML_ParserFree(parser);
  Check(parsed && seen.RootSvg);
  return std::move(seen.Texts);
}

namespace detail {

inline bool RealCode(int gc) {
  return (gc >= 10 && gc <= 59) || (gc >= 110 && gc <= 149) || (gc >= 210 && gc <= 239) ||
         (gc >= 460 && gc <= 469) || (gc >= 1010 && gc <= 1059);
}

inline bool IntCode(int gc) {
  return (gc >= 60 && gc <= 79) || (gc >= 90 && gc <= 99) || (gc >= 160 && gc <= 179) ||
         (gc >= 270 && gc <= 289) || (gc >= 370 && gc <= 389) || (gc >= 400 && gc <= 409) ||
         (gc >= 420 && gc <= 429) || (gc >= 440 && gc <= 459) || (gc >= 1060 && gc <= 1071);
}

// A text's value: a backslash only as \U+ and four hex digits.
inline bool EscapesWhole(std::string_view v) {
  for (std::size_t i = v.find('\\'); i != std::string_view::npos; i = v.find('\\', i + 1)) {
    if (v.substr(i, 3) != "\\U+" || i + 7 > v.size())
      return false;
    for (char c : v.substr(i + 3, 4))
      if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')))
        return false;
  }
  return true;
}

} // namespace detail

inline void CheckDxf(const std::string& dxf) {
  std::vector<std::string_view> lines;
  std::string_view rest = dxf;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    Check(end != std::string_view::npos); // every line ends
    lines.push_back(rest.substr(0, end));
    rest.remove_prefix(end + 1);
  }
  Check(lines.size() >= 4 && lines.size() % 2 == 0);
  for (std::size_t i = 0; i < lines.size(); i += 2) {
    std::string_view code = lines[i];
    while (code.starts_with(' '))
      code.remove_prefix(1);
    int gc = -1;
    const auto [end, ec] = std::from_chars(code.data(), code.data() + code.size(), gc);
    Check(ec == std::errc() && end == code.data() + code.size() && gc >= 0 && gc <= 1071);
    const std::string_view v = lines[i + 1];
    for (char c : v)
      Check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
    if (detail::RealCode(gc)) {
      double x = 0;
      const auto [e, err] = std::from_chars(v.data(), v.data() + v.size(), x);
      Check(err == std::errc() && e == v.data() + v.size() && std::isfinite(x));
    } else if (detail::IntCode(gc)) {
      long n = 0;
      const auto [e, err] = std::from_chars(v.data(), v.data() + v.size(), n);
      Check(err == std::errc() && e == v.data() + v.size());
    } else if (gc == 1 || gc == 3) {
      Check(detail::EscapesWhole(v));
    }
  }
  Check(lines[0] == "  0" && lines[1] == "SECTION");
  Check(lines[lines.size() - 2] == "  0" && lines.back() == "EOF");
}

} // namespace rigel::fuzz
