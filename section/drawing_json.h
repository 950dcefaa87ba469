#pragma once

#include <stdexcept>
#include <string>

#include "section/drawing.h"

// A drawing description as one line of JSON, so that a face without a
// painter can hand what it drew to one that has it, e.g.
// {"width_mm":175,"height_mm":148,"items":[{"kind":"line","x1":0,"y1":0,
//  "x2":10,"y2":0,"pen":0.25,"ink":"black","dashed":false,"layer":"outline"},
//  {"kind":"text","x":0,"y":5,"text":"…","size":3,"align":"start",
//  "ink":"red","rotation":0,"bold":false,"layer":"text"}, …]}.
namespace rigel::drawing {

class DrawingJsonError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

std::string DrawingJson(const Drawing& dwg);

// The drawing, or a DrawingJsonError saying what is wrong; sizes are held
// to a sheet's (at most A0 and its items within a few metres of it).
Drawing ParseDrawingJson(const std::string& json);

} // namespace rigel::drawing
