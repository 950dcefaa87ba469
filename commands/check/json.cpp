/*
 * Builds the JSON that reports a section check: the reinforcement keys, the loads table with its
 * totals, and the whole check with its options, figures, utilisations, findings and verdict. Keys
 * keep their insertion order (ordered_json), so the order of the assignments is the order a reader
 * sees. CheckJson puts the other builders together. Flange and top-bar keys appear only when both
 * the section and the check's figures carry them.
 */
#include "commands/check/json.h"

#include <string>

#include "codecheck/load_table.h"
#include "codecheck/materials.h"
#include "commands/detailing_json.h"
#include "section/exposure.h"

namespace rigel::cli {

void AppendReinforcementKeys(nlohmann::ordered_json& j, const codecheck::GivenSection& s,
                             const codecheck::CheckFigures& f) {
  j["bar_count"] = s.BarCount;
  j["bar_diameter_mm"] = s.BarDiameterMm;
  auto perRow = nlohmann::ordered_json::array();
  // Only the first RowCount entries of BarsPerRow are written, so a two-row section gives an array
  // of two counts.
  for (int r = 0; r < f.RowCount; ++r)
    perRow.push_back(f.BarsPerRow[static_cast<std::size_t>(r)]);
  j["bars_per_row"] = perRow;
  j["stirrup_legs"] = s.StirrupLegs;
  j["stirrup_diameter_mm"] = s.StirrupDiameterMm;
  j["stirrup_step_mm"] = s.StirrupStepMm;
}

nlohmann::ordered_json LoadsJson(const codecheck::LoadInput& in, const codecheck::Loads& q) {
  using namespace rigel::codecheck;
  nlohmann::ordered_json j;
  j["form"] = std::string(LoadFormKey(q.Form));
  j["self_weight"] = in.SelfWeight;
  auto rows = nlohmann::ordered_json::array();
  // Only the first RowCount entries of q.Rows hold loads; the rest of the array is not read.
  for (std::size_t i = 0; i < q.RowCount; ++i) {
    const LoadRow& r = q.Rows[i];
    rows.push_back({{"title", LoadRowTitle(r, in, ",")},
                    {"characteristic_kn_m", r.CharacteristicKnM},
                    {"factor", r.Factor},
                    {"design_kn_m", r.DesignKnM},
                    {"long_term_kn_m", r.LongTermKnM}});
  }
  j["rows"] = rows;
  // The totals that follow depend on the form. A one-figure load gives the load, its factor and
  // its long-term share. Other forms give the permanent and live parts with their factors. A
  // collected load also adds the slab pressures and tributary width it was built from.
  if (q.Form == LoadForm::OneFigure) {
    j["load_kn_m"] = in.LoadKnM;
    j["load_factor"] = q.LoadFactor;
    j["long_term_share"] = in.LongTermShare;
  } else {
    j["permanent_kn_m"] = q.PermanentKnM;
    j["live_kn_m"] = q.LiveKnM;
    j["permanent_factor"] = q.PermanentFactor;
    j["live_factor"] = q.LiveFactor;
    j["live_long_share"] = in.LiveLongShare;
    if (q.Form == LoadForm::Collected) {
      j["slab_permanent_kpa"] = in.SlabPermanentKpa;
      j["slab_live_kpa"] = in.SlabLiveKpa;
      j["tributary_m"] = in.TributaryM;
    }
  }
  // These closing keys are written for every form, so they are always present.
  j["self_weight_factor"] = kSelfWeightFactor;
  j["consequence_class"] = in.ConsequenceClass;
  j["gamma_n"] = q.ReliabilityFactor;
  j["q_d_kn_m"] = q.DesignKnM;
  j["q_n_kn_m"] = q.ServiceKnM;
  j["q_l_kn_m"] = q.LongTermKnM;
  return j;
}

namespace {

// Maps each flange limit to its JSON key; a value outside the enum gives an empty string.
const char* LimitKey(codecheck::FlangeLimit l) {
  switch (l) {
  case codecheck::FlangeLimit::AsBuilt:
    return "as_built";
  case codecheck::FlangeLimit::SpanSixth:
    return "span_sixth";
  case codecheck::FlangeLimit::SixThicknesses:
    return "six_thicknesses";
  case codecheck::FlangeLimit::HalfClearSpacing:
    return "half_clear_spacing";
  }
  return "";
}

// Same mapping for the bending zone, with the same empty-string fallback.
const char* ZoneKey(codecheck::BendingZone z) {
  switch (z) {
  case codecheck::BendingZone::Rectangle:
    return "rectangle";
  case codecheck::BendingZone::Flange:
    return "flange";
  case codecheck::BendingZone::Web:
    return "web";
  }
  return "";
}

// Only a section with a flange or compression bars has these keys.
void AppendFlangeKeys(nlohmann::ordered_json& j, const codecheck::GivenSection& s,
                      const codecheck::CheckFigures& f) {
  // The flange is written only when the section was given one and the check used one.
  // counted_width_mm is the width the check counted, and governs names the limit that set it.
  if (f.Slab && s.Slab) {
    nlohmann::ordered_json fl;
    fl["width_mm"] = f.Slab->BuiltWidthMm;
    fl["thickness_mm"] = f.Slab->ThicknessMm;
    // The crossbar spacing is optional in the input, so the key is absent when it was not given.
    if (s.Slab->CrossbarSpacingMm)
      fl["crossbar_spacing_mm"] = *s.Slab->CrossbarSpacingMm;
    fl["counted_width_mm"] = f.Slab->WidthMm;
    fl["governs"] = LimitKey(f.Slab->Governs);
    j["flange"] = fl;
  }
  if (f.Top && s.TopBars) {
    nlohmann::ordered_json t;
    t["count"] = s.TopBars->Count;
    t["diameter_mm"] = s.TopBars->DiameterMm;
    t["steel"] = std::string(codecheck::SteelOf(f.Top->BarSteel).Name);
    t["area_mm2"] = f.Top->AsMm2;
    t["depth_mm"] = f.Top->DepthMm;
    t["rsc_mpa"] = f.Top->RscMpa;
    t["counted"] = f.Bend.TopBarsCounted;
    j["top_bars"] = t;
  }
  // The bending zone is reported only when a flange or compression bars take part; a plain
  // rectangle gets no bending_zone key.
  if (f.Slab || f.Top)
    j["bending_zone"] = ZoneKey(f.Bend.Zone);
}

} // namespace

nlohmann::ordered_json CheckJson(const codecheck::GivenSection& s,
                                 const codecheck::SectionCheck& check) {
  using namespace rigel::codecheck;
  const CheckFigures& f = check.Figures;
  nlohmann::ordered_json j;
  j["class"] = std::string(ConcreteOf(s.Concrete.Class).Name);
  j["steel"] = std::string(SteelOf(s.BarSteel).Name);
  j["stirrup_steel"] = std::string(SteelOf(s.StirrupSteel).Name);
  j["exposure"] = std::string(section::ExposureName(s.Where));
  // long_term_share, load_factor and load_kn_m appear at the top level only for a one-figure load.
  // The loads object repeats them, and for split forms it shows their parts instead.
  const bool oneFigure = s.Loads.Form == LoadForm::OneFigure;
  if (oneFigure) {
    j["long_term_share"] = s.Loads.LongTermShare;
    j["load_factor"] = f.Load.LoadFactor;
  }
  j["self_weight_kn_m"] = f.Load.SelfWeightKnM;
  j["length_cm"] = s.LengthCm;
  if (oneFigure)
    j["load_kn_m"] = s.Loads.LoadKnM;
  j["service_load_kn_m"] = f.Load.ServiceKnM;
  j["design_load_kn_m"] = f.Load.DesignKnM;
  j["loads"] = LoadsJson(s.Loads, f.Load);
  j["b_mm"] = s.WidthMm;
  j["h_mm"] = s.HeightMm;
  j["a_s_mm"] = f.BarsDepthMm;
  j["h0_mm"] = f.DepthMm;
  AppendReinforcementKeys(j, s, f);
  AppendFlangeKeys(j, s, f);
  j["moment_kn_m"] = f.Load.MomentKnM;
  j["shear_kn"] = f.Load.ShearKn;
  j["m_ult_kn_m"] = f.Bend.MUltKnM;
  j["xi"] = f.Bend.Xi;
  j["xi_r"] = f.Bend.XiR;
  j["bending_util"] = f.BendingUtil;
  j["strip_util"] = f.StripUtil;
  j["shear_support_util"] = f.Support.Utilisation;
  j["shear_midspan_util"] = f.Midspan.Utilisation;
  j["step_max_mm"] = f.StepMaxMm;
  j["m_crc_kn_m"] = f.CrackingMomentKnM;
  j["crack_long_mm"] = f.CrackLongMm;
  j["crack_short_mm"] = f.CrackShortMm;
  j["deflection_mm"] = f.DeflectionMm;
  j["deflection_limit_mm"] = f.DeflectionLimitMm;
  j["ok"] = check.Ok;
  j["findings"] = FindingsJson(check.Findings);
  j["basis"] = check.Basis;
  j["verdict"] = check.Verdict;
  return j;
}

} // namespace rigel::cli
