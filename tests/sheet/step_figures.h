#pragma once

// Reads the figures of the "Ход расчета" back out of text (the model's lines
// or what pdftotext gives) and pairs each with the engine's value, so a test
// can say every printed figure is the computed one, rounded.

#include <cmath>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "report/run.h"

namespace rigel::sheet::testing {

struct StepFigure {
  const char* Name;
  const char* Pattern; // one group: the number
  double (*Value)(const RunResult&);
  int Digits;
};

// Where Q − Qb is negative the sheet says the concrete carries the shear
// and works neither qsw,тр nor the check at the reference step.
inline bool Worked(const StepFigure& f, const RunResult& r) {
  return r.ShearRest >= 0 ||
         (std::string_view(f.Name) != "qsw req" && std::string_view(f.Name) != "qsw ref");
}

inline const std::vector<StepFigure>& StepFigures() {
  static const std::vector<StepFigure> figures = {
      {"M", R"(M = q₁·l²/8 = \S+ = (-?[\d,]+) кН·м)",
       [](const RunResult& r) { return r.Moment; }, 2},
      {"h root", R"(= (-?[\d,]+) \+ \S+ = \S+ м)",
       [](const RunResult& r) { return r.HeightRoot; }, 4},
      {"h", R"(\+ \S+ = (-?[\d,]+) м)", [](const RunResult& r) { return r.Height; }, 4},
      {"delta", R"(итоговая добавка δ = (-?[\d,]+) м)",
       [](const RunResult& r) { return r.HeightAdd; }, 3},
      {"trials", R"(отклонено проб (\d+),)",
       [](const RunResult& r) { return double(r.RejectedTrials); }, 0},
      {"b", R"(b = 0,5·h = \S+ = (-?[\d,]+) м)", [](const RunResult& r) { return r.Width; }, 4},
      {"alpha", R"(\) = (-?[\d,]+) < 0,433)", [](const RunResult& r) { return r.AlphaM; }, 4},
      {"xi", R"(ξ = .*\) = (-?[\d,]+))", [](const RunResult& r) { return r.Xi; }, 4},
      {"As", R"(·10⁶ = (-?[\d,]+) мм²)", [](const RunResult& r) { return r.SteelArea; }, 3},
      {"V", R"(V = l·b·h = \S+ = (-?[\d,]+) м³)", [](const RunResult& r) { return r.Volume; },
       3},
      {"Q", R"(Q = q₁·l/2 = \S+ = (-?[\d,]+) кН)", [](const RunResult& r) { return r.Shear; },
       2},
      {"Qb", R"(Qb = 2,16.*\) = (-?[\d,]+) кН)",
       [](const RunResult& r) { return r.ShearConcrete; }, 2},
      {"rest", R"(Q − Qb = \S+ − \S+ = (-?[\d,]+) кН)",
       [](const RunResult& r) { return r.ShearRest; }, 2},
      {"qsw req", R"(qsw,тр = \(Q − Qb\)/\(2·h₀\) = \S+ = (-?[\d,]+) кН/м)",
       [](const RunResult& r) { return r.StepForceReq; }, 2},
      {"qsw ref", R"(/0,25 = (-?[\d,]+) кН/м >)",
       [](const RunResult& r) { return r.StepForceRef; }, 2},
      {"qsw min", R"(qsw,min = 648·b/2 = \S+ = (-?[\d,]+) кН/м)",
       [](const RunResult& r) { return r.StepForceMin; }, 2},
      {"step", R"(Шаг хомутов: s = (-?[\d,]+) м у опор)",
       [](const RunResult& r) { return r.Step; }, 3},
      {"qsw", R"(в середине пролета; qsw\(s\) = \S+ = (-?[\d,]+) кН/м)",
       [](const RunResult& r) { return r.StepForce; }, 2},
  };
  return figures;
}

// The figure a pattern finds in text, read with a decimal comma.
inline std::optional<double> FindFigure(const std::string& text, const char* pattern) {
  std::smatch m;
  if (!std::regex_search(text, m, std::regex(pattern)))
    return std::nullopt;
  std::string number = m[1].str();
  for (char& c : number)
    if (c == ',')
      c = '.';
  return std::stod(number);
}

// True when printed is value rounded to digits decimals.
inline bool IsRounded(double printed, double value, int digits) {
  return std::fabs(printed - value) <= 0.5 * std::pow(10.0, -digits) * (1 + 1e-9);
}

} // namespace rigel::sheet::testing
