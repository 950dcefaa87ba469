// Each drawing model of the writers' fuzzer corpus (fuzz/drawing_script.h)
// written as SVG and DXF into another folder, for corpus_readback.py to read
// back as a browser and a CAD program would; the count written is printed.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "dxf/dxf_writer.h"
#include "fuzz/drawing_script.h"
#include "section/svg.h"

using namespace rigel;
namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: rigel_writer_files CORPUS OUT\n";
    return 2;
  }
  int written = 0;
  for (const fs::directory_entry& e : fs::directory_iterator(argv[1])) {
    std::ifstream in(e.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const drawing::Drawing d = fuzz::DrawingFrom(bytes.str());
    const fs::path out = fs::path(argv[2]) / e.path().filename();
    std::ofstream(out.string() + ".svg", std::ios::binary) << section::SvgOf(d);
    std::ofstream(out.string() + ".dxf", std::ios::binary) << dxf::DxfOf(d);
    ++written;
  }
  std::cout << written << '\n';
  return 0;
}
