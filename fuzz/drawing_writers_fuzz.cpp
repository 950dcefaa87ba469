// The SVG and DXF writers on any drawing model (fuzz/drawing_script.h):
// lines, rectangles, circles and texts anywhere, of any size, pen and
// layer, the texts of any bytes. The SVG parses as XML and gives back each
// text as drawn, less what XML cannot hold (invalid UTF-8 as U+FFFD,
// control characters and non-characters dropped); the DXF is well-formed
// line by line (fuzz/output_checks.h). tests/dxf/corpus_readback.py reads
// the corpus' files back with an XML parser and ezdxf.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "drawings/utf8.h"
#include "dxf/dxf_writer.h"
#include "fuzz/drawing_script.h"
#include "fuzz/output_checks.h"
#include "section/svg.h"

using namespace rigel;

namespace {

// A text as XML keeps it.
std::string AsXmlKeepsIt(std::string_view utf8) {
  std::string out;
  for (const char32_t c : drawings::DecodeUtf8(utf8))
    if ((c >= 0x20 || c == '\t' || c == '\n') && !drawings::IsNonCharacter(c))
      drawings::AppendUtf8(out, c);
  return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const drawing::Drawing d =
      fuzz::DrawingFrom(std::string_view(reinterpret_cast<const char*>(data), size));
  std::vector<std::string> drawn;
  for (const drawing::Item& item : d.Items)
    if (const auto* t = std::get_if<drawing::Text>(&item))
      drawn.push_back(AsXmlKeepsIt(t->Utf8));
  fuzz::Check(fuzz::CheckSvg(section::SvgOf(d)) == drawn);
  fuzz::CheckDxf(dxf::DxfOf(d));
  return 0;
}
