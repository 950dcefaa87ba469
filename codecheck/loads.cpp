/*
 * Turns a LoadInput and a beam's b, h (mm) and L (cm) into a Loads record: the self-weight, the
 * rows of the loads table, the design, service and long-term line loads, and the midspan moments
 * and support shear of a simply supported span. Rows are appended through RowList, which writes
 * into the fixed Rows array of the record being built. The one-figure form and the split or
 * collected forms take separate branches that each set qd, qn and ql, and the shared tail turns
 * those into moments and shear. Sums stay in Extended until stored.
 */
#include "codecheck/loads.h"

#include <algorithm>

#include "engine/format.h"
#include "engine/precision.h"

namespace rigel::codecheck {

namespace {

// l^2 q / 8 with l in cm, in the engine's order, so that without the
// self-weight the design moment is the report's to the bit.
Extended MidspanMoment(int lengthCm, Extended load) {
  // l in cm squared gives cm², and dividing by 10000 gives m². Example: 600 cm and 20 kN/m give
  // 600·600·20/8/10000 = 90 kN·m.
  const Extended l = lengthCm;
  return l * l * load / 8 / 10000;
}

// Only narrows Extended to double; no decimal places are cut.
double Round(Extended v) { return static_cast<double>(v); }

// Holds a reference to the Loads being filled. Add drops any row past Rows.size() (kMaxLoadRows),
// so RowCount never runs past the array. A row's design value is the factor times the
// characteristic value, without gamma_n.
class RowList {
public:
  explicit RowList(Loads& r) : r_(r) {}
  void Add(LoadKind kind, Extended value, double factor, Extended longTerm) {
    if (r_.RowCount < r_.Rows.size())
      r_.Rows[r_.RowCount++] = {kind, Round(value), factor, Round(factor * value),
                                Round(longTerm)};
  }

private:
  Loads& r_;
};

} // namespace

double ReliabilityFactorOf(int consequenceClass) {
  // Out-of-range classes take the nearest end: 0 gives class 1 (0.8), 7 gives class 3 (1.1).
  const int i = std::clamp(consequenceClass, 1, static_cast<int>(kReliabilityFactors.size()));
  return kReliabilityFactors[static_cast<std::size_t>(i - 1)];
}

double DefaultLiveFactor(const LoadInput& in) {
  // Only the collected form with a slab live load strictly between 0 and 2.0 kPa gets 1.3: 1.5 kPa
  // gives 1.3, while 2.0 kPa or a split load gives 1.2.
  const bool lightSlab = in.Form == LoadForm::Collected && in.SlabLiveKpa > 0 &&
                         in.SlabLiveKpa < kLightLiveLoadKpa;
  return lightSlab ? kLightLiveFactor : kDefaultLoadFactor;
}

Loads LoadsOf(const LoadInput& in, double widthMm, double heightMm, int lengthCm) {
  Loads r;
  r.Form = in.Form;
  RowList rows(r);
  // b·h in mm² over 1e6 is m², times 25 kN/m³ gives kN/m: 300×600 mm gives 25·0.18 = 4.5 kN/m. It
  // stays 0 with SelfWeight off, so every sum below is unchanged.
  const Extended g =
      in.SelfWeight ? kConcreteWeightKnM3 * static_cast<Extended>(widthMm) * heightMm / 1e6L
                    : 0;
  if (in.SelfWeight)
    rows.Add(LoadKind::SelfWeight, g, kSelfWeightFactor, g);
  // gamma_n multiplies only the design load qd; the service and long-term loads are
  // characteristic.
  const Extended gammaN = ReliabilityFactorOf(in.ConsequenceClass);
  r.ReliabilityFactor = Round(gammaN);
  Extended qd = 0, qn = 0, ql = 0;
  // Example: g = 4.5, q = 20, factor 1.2, class 2: qd = 1.0·(1.1·4.5 + 1.2·20) = 28.95 kN/m. The
  // self-weight counts wholly as long-term, q only by its share.
  if (in.Form == LoadForm::OneFigure) {
    const Extended q = in.LoadKnM;
    r.LoadFactor = in.LoadFactor;
    rows.Add(LoadKind::OneFigure, q, in.LoadFactor, in.LongTermShare * q);
    qd = gammaN * (kSelfWeightFactor * g + in.LoadFactor * q);
    qn = g + q;
    ql = g + in.LongTermShare * q;
  } else {
    const bool collected = in.Form == LoadForm::Collected;
    // Area load times tributary width gives kN/m: 5 kPa over 3 m is 15 kN/m. Both stay 0 in the
    // split form, so its slab fields are not read.
    const Extended slabG =
        collected ? static_cast<Extended>(in.SlabPermanentKpa) * in.TributaryM : 0;
    const Extended slabP =
        collected ? static_cast<Extended>(in.SlabLiveKpa) * in.TributaryM : 0;
    const Extended bigG = in.PermanentKnM + slabG;
    const Extended bigP = in.LiveKnM + slabP;
    const double fG = in.PermanentFactor;
    const double fP = in.LiveFactor ? *in.LiveFactor : DefaultLiveFactor(in);
    const Extended psi = in.LiveLongShare;
    r.PermanentFactor = fG;
    r.LiveFactor = fP;
    // Set only when the factor was defaulted and came out as 1.3; a given 1.3 leaves it false.
    r.LightLiveFactor = !in.LiveFactor && fP == kLightLiveFactor;
    r.PermanentKnM = Round(bigG);
    r.LiveKnM = Round(bigP);
    // The split form always lists both per-metre rows, even at zero; the collected form lists only
    // the non-zero ones. Self-weight plus four rows fills the five places.
    if (!collected || in.PermanentKnM != 0)
      rows.Add(LoadKind::Permanent, in.PermanentKnM, fG, in.PermanentKnM);
    if (collected && in.SlabPermanentKpa != 0)
      rows.Add(LoadKind::SlabPermanent, slabG, fG, slabG);
    if (!collected || in.LiveKnM != 0)
      rows.Add(LoadKind::Live, in.LiveKnM, fP, psi * in.LiveKnM);
    if (collected && in.SlabLiveKpa != 0)
      rows.Add(LoadKind::SlabLive, slabP, fP, psi * slabP);
    // Only the live part is cut by psi in the long-term load; the permanent load is wholly
    // long-term.
    qd = gammaN * (kSelfWeightFactor * g + fG * bigG + fP * bigP);
    qn = g + bigG + bigP;
    ql = g + bigG + psi * bigP;
  }
  r.SelfWeightKnM = Round(g);
  r.DesignKnM = Round(qd);
  r.ServiceKnM = Round(qn);
  r.LongTermKnM = Round(ql);
  r.MomentKnM = Round(MidspanMoment(lengthCm, qd));
  // L in m over 2: with qd = 28.95 kN/m and 600 cm, 28.95·6/2 = 86.85 kN.
  r.ShearKn = Round(qd * (static_cast<Extended>(lengthCm) / 100) / 2);
  r.ServiceMomentKnM = Round(MidspanMoment(lengthCm, qn));
  r.LongTermMomentKnM = Round(MidspanMoment(lengthCm, ql));
  return r;
}

std::string DefaultLoadFactorText(std::string_view separator) {
  return FloatText(kDefaultLoadFactor, separator);
}

} // namespace rigel::codecheck
