#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The loads on a crossbar as SP 20.13330.2016 factors them and the moments
// and shear they cause; kN, m, kPa.
namespace rigel::codecheck {

inline constexpr double kConcreteWeightKnM3 = 25;
// gamma_f of the own weight of reinforced concrete (SP 20, table 7.1).
inline constexpr double kSelfWeightFactor = 1.1;
// gamma_f of a load given as one figure and, by default, of the permanent
// and the live load given apart.
inline constexpr double kDefaultLoadFactor = 1.2;
// The live factor of a slab's area load below kLightLiveLoadKpa (SP 20, 8.2.2).
inline constexpr double kLightLiveFactor = 1.3;
inline constexpr double kLightLiveLoadKpa = 2.0;
// What SP 20 gives a load's factor by its kind, the one figure's range.
inline constexpr double kLoadFactorLow = 1.1;
inline constexpr double kLoadFactorHigh = 1.3;
// psi of the live load's long-term part: the reduced value of offices and
// classrooms over the full one (SP 20, table 8.3).
inline constexpr double kOfficeLiveKpa = 2.0;
inline constexpr double kOfficeReducedLiveKpa = 0.7;
inline constexpr double kDefaultLiveLongShare = kOfficeReducedLiveKpa / kOfficeLiveKpa;
// gamma_n of the classes of consequences 1, 2 and 3 (ГОСТ 27751-2014, 10.1).
inline constexpr std::array<double, 3> kReliabilityFactors = {0.8, 1.0, 1.1};
inline constexpr int kDefaultConsequenceClass = 2;

// How the load on top of the own weight is given.
enum class LoadForm {
  OneFigure, // q with one factor (the original method's input)
  Split,     // a permanent G and a live P per running metre
  Collected, // the same with area loads from the slab over a tributary width
};

// The loads as the user gives them. A form's fields other than its own are
// not read.
struct LoadInput {
  LoadForm Form = LoadForm::OneFigure;
  // One figure.
  double LoadKnM = 0;                     // q, characteristic
  double LoadFactor = kDefaultLoadFactor; // gamma_f
  double LongTermShare = 1;               // psi_l: all long-term, the safe side
  // Split and collected: per running metre, then from the slab.
  double PermanentKnM = 0; // G
  double LiveKnM = 0;      // P
  double SlabPermanentKpa = 0;
  double SlabLiveKpa = 0;
  double TributaryM = 0; // B, collected only
  double PermanentFactor = kDefaultLoadFactor;
  std::optional<double> LiveFactor; // none: 1.3 for a light slab live load, else 1.2
  double LiveLongShare = kDefaultLiveLongShare;

  int ConsequenceClass = kDefaultConsequenceClass; // 1, 2 or 3
  bool SelfWeight = true;                          // add 25 kN/m3 * b * h

  bool operator==(const LoadInput&) const = default;
};

// One row of the loads table (сбор нагрузок).
enum class LoadKind { SelfWeight, OneFigure, Permanent, SlabPermanent, Live, SlabLive };

struct LoadRow {
  LoadKind Kind = LoadKind::SelfWeight;
  double CharacteristicKnM = 0;
  double Factor = 0;      // gamma_f
  double DesignKnM = 0;   // gamma_f times the characteristic value, before gamma_n
  double LongTermKnM = 0; // the characteristic value's long-term part
};

inline constexpr std::size_t kMaxLoadRows = 5;

// The loads on the beam and the moments and shear they cause.
struct Loads {
  LoadForm Form = LoadForm::OneFigure;
  std::array<LoadRow, kMaxLoadRows> Rows{};
  std::size_t RowCount = 0;

  double SelfWeightKnM = 0;     // g = 25 b h, 0 when the load already holds it
  double PermanentKnM = 0;      // G, per metre and from the slab
  double LiveKnM = 0;           // P
  double LoadFactor = 0;        // gamma_f of the one figure
  double PermanentFactor = 0;   // gamma_f,G
  double LiveFactor = 0;        // gamma_f,P as applied
  bool LightLiveFactor = false; // 1.3: the slab's live load is below 2.0 kPa
  double ReliabilityFactor = 0; // gamma_n

  double DesignKnM = 0;         // q_d
  double ServiceKnM = 0;        // q_n
  double LongTermKnM = 0;       // q_l
  double MomentKnM = 0;         // q_d l^2 / 8
  double ShearKn = 0;           // q_d l / 2, at the support
  double ServiceMomentKnM = 0;  // M_ser = q_n l^2 / 8
  double LongTermMomentKnM = 0; // M_l = q_l l^2 / 8
};

// Every load figure of a beam of b x h mm and L cm under the given loads.
Loads LoadsOf(const LoadInput& in, double widthMm, double heightMm, int lengthCm);

// gamma_n of a class of consequences 1, 2 or 3.
double ReliabilityFactorOf(int consequenceClass);

// The live factor a collected or split load takes unless one is given.
double DefaultLiveFactor(const LoadInput& in);

// The one figure's factor when none is given, as a field's placeholder and
// the help show it: "1,2".
std::string DefaultLoadFactorText(std::string_view separator);

} // namespace rigel::codecheck
