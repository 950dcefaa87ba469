// rigel-sheet's drawing request reader on any line, and what it accepts
// through the sheet's SVG and DXF writers: a request is refused with a
// RequestError or read whole; one read holds to a section's limits (a
// design's as laid aside), writes out and reads back to the same section;
// the SVG is UTF-8 with only the characters XML allows and its tags
// balanced, and the DXF ends with its EOF. fuzz/drawing_corpus.py reads the
// corpus' files back with an XML parser and ezdxf.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "codecheck/section_limits.h"
#include "drawings/sheet.h"
#include "drawings/sheet_request.h"
#include "drawings/utf8.h"
#include "dxf/dxf_writer.h"
#include "section/svg.h"

using namespace rigel;

namespace {

void Check(bool ok) {
  if (!ok)
    std::abort();
}

bool SameSection(const codecheck::GivenSection& a, const codecheck::GivenSection& b) {
  return a.WidthMm == b.WidthMm && a.HeightMm == b.HeightMm && a.BarCount == b.BarCount &&
         a.BarDiameterMm == b.BarDiameterMm && a.Rows == b.Rows &&
         a.StirrupLegs == b.StirrupLegs && a.StirrupDiameterMm == b.StirrupDiameterMm &&
         a.StirrupStepMm == b.StirrupStepMm && a.Concrete.Class == b.Concrete.Class &&
         a.BarSteel == b.BarSteel && a.StirrupSteel == b.StirrupSteel && a.Where == b.Where &&
         a.LengthCm == b.LengthCm;
}

// Every code point one XML takes, every byte of it UTF-8, and each element
// opened closed in turn (no text of ours holds a raw '<').
void CheckSvg(const std::string& svg) {
  std::string kept;
  Check(drawings::AppendXmlAllowed(kept, svg) == 0 && kept == svg);
  long depth = 0;
  for (std::size_t i = svg.find('<'); i != std::string::npos; i = svg.find('<', i + 1)) {
    const std::size_t end = svg.find('>', i);
    Check(end != std::string::npos);
    const std::string_view tag(svg.data() + i, end - i + 1);
    if (tag.starts_with("<?") || tag.starts_with("<!"))
      continue;
    if (tag.starts_with("</"))
      --depth;
    else if (!tag.ends_with("/>"))
      ++depth;
    Check(depth >= 0);
  }
  Check(depth == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string line(reinterpret_cast<const char*>(data), size);
  std::optional<drawings::SheetRequest> r;
  try {
    r = drawings::ParseSheetRequestLine(line, 1);
  } catch (const drawings::RequestError& e) {
    Check(std::string_view(e.what()).starts_with("строка 1: "));
    return 0;
  }
  if (!r)
    return 0;
  const codecheck::GivenSection& s = r->Section;
  Check(r->AsLaid || !codecheck::SectionLimitFault(s, ","));
  Check(codecheck::StepLimitError(s.StirrupStepMm).empty() && s.HeightMm >= s.WidthMm);
  const drawings::SheetRequest again =
      drawings::ParseSheetRequest(drawings::SheetRequestJson(*r));
  Check(SameSection(again.Section, s) && again.AsLaid == r->AsLaid);

  const drawing::Drawing sheet = drawings::DrawSheet(s, r->Fields, ",").Drawing;
  CheckSvg(section::SvgOf(sheet));
  const std::string dxf = dxf::DxfOf(sheet);
  Check(dxf.ends_with("EOF\n") || dxf.ends_with("EOF\r\n"));
  return 0;
}
