// rigel-sheet's design line reader on any line: a line is refused with a
// DesignError naming it or read whole; a design read makes its sheet (a
// failed run told in its result, never a crash) with every text UTF-8, and
// written back as a line it reads as the same design.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "section/exposure.h"
#include "sheet/design_line.h"
#include "sheet/sheet.h"
#include "tables/decode.h"

using namespace rigel;

namespace {

void Check(bool ok) {
  if (!ok)
    std::abort();
}

void CheckBlock(const sheet::Block& b) {
  Check(tables::IsValidUtf8(b.Heading));
  for (const std::string& line : b.Lines)
    Check(tables::IsValidUtf8(line));
  Check(b.Failed.empty() || b.Failed.size() == b.Lines.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string line(reinterpret_cast<const char*>(data), size);
  std::optional<sheet::SheetDesign> d;
  try {
    d = sheet::ParseDesignLine(line, 7);
  } catch (const sheet::DesignError& e) {
    Check(std::string_view(e.what()).starts_with("строка 7: "));
    return 0;
  }
  if (!d)
    return 0;
  const std::string back =
      sheet::SheetDesignJson(d->Input, d->TwoRows, section::ExposureName(d->Exposure), d->Title,
                             d->Check, d->TitleBlock);
  const sheet::SheetDesign again = sheet::ParseDesign(back);
  Check(again.Input.LengthCm == d->Input.LengthCm && again.Input.LoadKn == d->Input.LoadKn &&
        again.Input.GradeIndex == d->Input.GradeIndex && again.TwoRows == d->TwoRows &&
        again.Exposure == d->Exposure && again.Check == d->Check);

  const sheet::SheetRun run = sheet::MakeSheet(*d, {"1.0.0", "17.12.2026"}, ",");
  if (!run.Result.Ok())
    return 0;
  for (const std::string& h : run.Page.Heading)
    Check(tables::IsValidUtf8(h));
  Check(tables::IsValidUtf8(run.Page.Title));
  for (const sheet::Block* b : {&run.Page.Inputs, &run.Page.Steps, &run.Page.Report,
                                &run.Page.Findings, &run.Page.Basis})
    CheckBlock(*b);
  return 0;
}
