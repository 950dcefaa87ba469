// Each drawing request of a folder (the fuzzer's seeds and what it found)
// written as the sheet's SVG and DXF, and as the drawing command's DXF (the
// views in model space), into another folder, for
// corpus_readback.py to read back as a browser and a CAD program would.
// A request the reader refuses is skipped; the count written is printed.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "drawings/cad_sheet.h"
#include "drawings/sheet.h"
#include "drawings/sheet_request.h"
#include "dxf/dxf_writer.h"
#include "section/svg.h"

using namespace rigel;
namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: rigel_request_files CORPUS OUT\n";
    return 2;
  }
  int written = 0;
  for (const fs::directory_entry& e : fs::directory_iterator(argv[1])) {
    std::ifstream in(e.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::optional<drawings::SheetRequest> r;
    try {
      r = drawings::ParseSheetRequestLine(text.str(), 1);
    } catch (const drawings::RequestError&) {
      continue;
    }
    if (!r)
      continue;
    const drawing::Drawing sheet =
        drawings::DrawSheet(r->Section, r->Fields, ",", r->Options).Drawing;
    const fs::path out = fs::path(argv[2]) / e.path().filename();
    std::ofstream(out.string() + ".svg", std::ios::binary) << section::SvgOf(sheet);
    std::ofstream(out.string() + ".dxf", std::ios::binary) << dxf::DxfOf(sheet);
    const drawings::Reinforcement bars = drawings::ReinforcementOf(r->Section, ",", r->Options);
    std::ofstream(out.string() + ".cad.dxf", std::ios::binary)
        << dxf::DxfOf(drawings::CadSheetOf(bars, drawings::PartsListOf(bars), r->Fields, ","));
    ++written;
  }
  std::cout << written << '\n';
  return 0;
}
