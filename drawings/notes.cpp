#include "drawings/notes.h"

#include <algorithm>
#include <iterator>

#include "codecheck/check.h"
#include "drawings/parts_list.h"
#include "engine/format.h"

namespace rigel::drawings {

namespace {

// The drawing's own findings the check's rules already state: the lower row
// not fitting is part of the detailing, the legs standing between the bars
// part of the legs' rule.
std::string_view CheckRuleFor(std::string_view drawingRule) {
  if (drawingRule == "bars_fit")
    return "detailing";
  if (drawingRule == "stirrup_legs")
    return "stirrup_legs";
  return {};
}

std::string Limit(double mm, std::string_view sep) { return RoundStr(mm, 1, sep); }

// "классов A400 и A240": the steels of the positions, in their order.
std::string Steels(const Reinforcement& r) {
  std::vector<codecheck::Steel> seen;
  for (const Position& p : r.Positions)
    if (std::find(seen.begin(), seen.end(), p.Grade) == seen.end())
      seen.push_back(p.Grade);
  std::string text = seen.size() > 1 ? "классов " : "класса ";
  for (std::size_t i = 0; i < seen.size(); ++i) {
    if (i > 0)
      text += i + 1 == seen.size() ? " и " : ", ";
    text += codecheck::SteelOf(seen[i]).Name;
  }
  return text;
}

// How the transverse bars are joined to the longitudinal ones.
Note Joining(const Reinforcement& r) {
  if (r.Options.Cage == CageKind::Tied)
    return {"Хомуты привязать к продольным стержням в каждом пересечении вязальной "
            "проволокой."};
  std::string text = "Каркасы " + CageMark(1) + " сварить контактной точечной сваркой по " +
                     std::string(kWeldStandard) + " (соединение К1-Кт)";
  if (!r.Loose.empty()) {
    text += "; стержни поз. ";
    for (std::size_t i = 0; i < r.Loose.size(); ++i)
      text += (i > 0 ? ", " : "") + std::to_string(r.Loose[i].Pos);
    text += " привязать к каркасам вязальной проволокой";
  }
  return {text + "."};
}

} // namespace

std::vector<Note> SheetNotes(const Reinforcement& r, std::string_view sep) {
  const codecheck::GivenSection& s = r.Section;
  std::vector<Note> notes{
      {"Размеры — в миллиметрах."},
      {"Бетон тяжелый класса " + std::string(codecheck::ConcreteOf(s.Concrete.Class).Name) +
       " по " + std::string(kConcreteStandard) + "."},
      {"Арматура " + Steels(r) + " по " + std::string(kBarStandard) + "."},
      {"Защитный слой бетона до нижних стержней " + std::to_string(r.CoverMm) +
       " мм, до поперечных стержней " + std::to_string(r.StirrupCoverMm) +
       " мм; обеспечить пластмассовыми фиксаторами."},
      Joining(r),
      {"Ширина раскрытия трещин не более " + Limit(codecheck::kCrackLongLimitMm, sep) +
       " мм продолжительного и " + Limit(codecheck::kCrackShortLimitMm, sep) +
       " мм непродолжительного раскрытия (СП 63.13330.2018, п. 8.2.6)."}};

  const std::vector<section::Finding>& failing = r.Options.CheckFailures;
  const auto stated = [&](std::string_view rule) {
    return !rule.empty() &&
           std::any_of(failing.begin(), failing.end(),
                       [&](const section::Finding& f) { return f.Rule == rule; });
  };
  for (const section::Finding& f : r.Findings)
    if (!f.Ok && !stated(CheckRuleFor(f.Rule)))
      notes.push_back({f.Text + " (СП 63.13330.2018, п. " + f.Clause + ").", true});
  for (const section::Finding& f : failing)
    if (!f.Text.empty())
      notes.push_back({f.Text + ".", true});
  return notes;
}

} // namespace rigel::drawings
