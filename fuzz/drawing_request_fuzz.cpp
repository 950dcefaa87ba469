// rigel-sheet's drawing request reader on any line, and what it accepts
// through the sheet's SVG and DXF writers: a request is refused with a
// RequestError or read whole; one read holds to a section's limits (a
// design's as laid aside), writes out and reads back to the same section;
// the SVG is UTF-8 with only the characters XML allows and parses as XML,
// and the DXF of the page and the drawing command's DXF (the views in model
// space) are well-formed line by line (fuzz/output_checks.h).
// tests/dxf/corpus_readback.py reads the corpus' files back with an XML
// parser and ezdxf.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "codecheck/section_limits.h"
#include "drawings/cad_sheet.h"
#include "drawings/sheet.h"
#include "drawings/sheet_request.h"
#include "drawings/utf8.h"
#include "dxf/dxf_writer.h"
#include "fuzz/output_checks.h"
#include "section/svg.h"

using namespace rigel;

namespace {

using fuzz::Check;

bool SameSection(const codecheck::GivenSection& a, const codecheck::GivenSection& b) {
  return a.WidthMm == b.WidthMm && a.HeightMm == b.HeightMm && a.BarCount == b.BarCount &&
         a.BarDiameterMm == b.BarDiameterMm && a.Rows == b.Rows &&
         a.StirrupLegs == b.StirrupLegs && a.StirrupDiameterMm == b.StirrupDiameterMm &&
         a.StirrupStepMm == b.StirrupStepMm && a.Concrete.Class == b.Concrete.Class &&
         a.BarSteel == b.BarSteel && a.StirrupSteel == b.StirrupSteel && a.Where == b.Where &&
         a.LengthCm == b.LengthCm;
}

// The sheet as the drawing command writes it to a DXF: its views in model
// space with their dimensions.
std::string CadDxfOf(const drawings::SheetRequest& r) {
  const drawings::Reinforcement bars = drawings::ReinforcementOf(r.Section, ",", r.Options);
  return dxf::DxfOf(drawings::CadSheetOf(bars, drawings::PartsListOf(bars), r.Fields, ","));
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

  const drawing::Drawing sheet = drawings::DrawSheet(s, r->Fields, ",", r->Options).Drawing;
  const std::string svg = section::SvgOf(sheet);
  std::string kept;
  Check(drawings::AppendXmlAllowed(kept, svg) == 0 && kept == svg);
  fuzz::CheckSvg(svg);
  fuzz::CheckDxf(dxf::DxfOf(sheet));
  fuzz::CheckDxf(CadDxfOf(*r));
  return 0;
}
