/*
 * Checks the text that CheckSection builds over a computed check: the findings in rule order with
 * their marks and clauses, the final verdict, and the basis lines for concrete, loads and span.
 * Each test builds its sections with the Section helper. The second argument of CheckSection
 * chooses the decimal mark: "," gives "7,2", and "." gives "0.391". The same 400 x 750 section
 * serves as the failing case in three tests.
 */
#include <gtest/gtest.h>

#include <array>
#include <regex>
#include <string>
#include <vector>

#include "codecheck/check.h"
#include "codecheck/findings.h"
#include "codecheck/materials.h"

namespace rigel::codecheck {
namespace {

// Builds a section with given B25 concrete. Parameters in order are b, h, bar count, bar diameter,
// stirrup legs, stirrup diameter, step, span in cm, and load q in kN/m, so 720 gives l = 7,2 m.
// All other fields keep their defaults, self weight included.
GivenSection Section(double b, double h, int n, int d, int legs, int dw, double step,
                     int lengthCm, double load) {
  GivenSection s;
  s.WidthMm = b;
  s.HeightMm = h;
  s.BarCount = n;
  s.BarDiameterMm = d;
  s.StirrupLegs = legs;
  s.StirrupDiameterMm = dw;
  s.StirrupStepMm = step;
  s.Concrete = {ConcreteClass::B25, ClassOrigin::Given, 0, 0, false};
  s.LengthCm = lengthCm;
  s.Loads.LoadKnM = load;
  return s;
}

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The rule keys in the order the findings come back. Later tests index Findings by these
// positions, for example 2 for shear_support and 5 for crack_long.
constexpr std::array<const char*, 12> kRules = {
    "bending",           "strip",      "shear_support",   "shear_midspan",
    "stirrup_step",      "crack_long", "crack_short",     "deflection",
    "min_reinforcement", "detailing",  "stirrup_spacing", "stirrup_legs"};

TEST(CheckFindings, OneAChecInReadingOrderWithTheirClauses) {
  const SectionCheck c = CheckSection(Section(400, 750, 8, 28, 3, 8, 150, 720, 130), ",");
  ASSERT_EQ(c.Findings.size(), kRules.size());
  const CheckFigures& f = c.Figures;
  const std::array<bool, 12> ok = {f.BendingOk,    f.StripOk,        f.SupportOk,
                                   f.MidspanOk,    f.StepOk,         f.CrackLongOk,
                                   f.CrackShortOk, f.DeflectionOk,   f.MinReinforcementOk,
                                   f.DetailingOk,  f.StirrupStepsOk, f.StirrupLegsOk};
  for (std::size_t i = 0; i < kRules.size(); ++i) {
    const section::Finding& g = c.Findings[i];
    EXPECT_EQ(g.Rule, kRules[i]);
    EXPECT_EQ(g.Ok, ok[i]) << g.Rule;
    // Every finding must close with the code name and its own clause.
    EXPECT_TRUE(g.Text.ends_with(" — СП 63.13330.2018, п. " + g.Clause)) << g.Text;
    // Figures take the comma; only the codes' own numbers keep their points.
    const std::string figures =
        std::regex_replace(g.Text, std::regex("СП [0-9.]+|п\\. [0-9.,– ]+$"), "");
    EXPECT_FALSE(std::regex_search(figures, std::regex("[0-9][.][0-9]"))) << g.Text;
  }
  EXPECT_EQ(c.Findings[0].Value, c.Figures.BendingUtil);
  EXPECT_EQ(c.Findings[4].Limit, c.Figures.StepMaxMm);
  // The limits for long-term and short-term crack width.
  EXPECT_EQ(c.Findings[5].Limit, 0.3);
  EXPECT_EQ(c.Findings[6].Limit, 0.4);
  EXPECT_EQ(c.Findings[7].Limit, c.Figures.DeflectionLimitMm);
  // q_d = 1.1 * 7.5 + 1.2 * 130 = 164.25; M = 164.25 * 7.2^2 / 8.
  EXPECT_TRUE(Has(c.Findings[0].Text, "M = 1064,34 кН·м")) << c.Findings[0].Text;
  EXPECT_EQ(c.Findings[8].Limit, 0.001);
  EXPECT_EQ(c.Findings[11].Value, 3);
  EXPECT_EQ(c.Findings[11].Limit, 4); // legs on the lower row's bars
  EXPECT_TRUE(Has(c.Findings[7].Text, "при l = 7,2 м")) << c.Findings[7].Text;
}

// The same 200 x 400 section with 6 d25 fails bending at a load of 60 and passes at 40.
TEST(CheckFindings, TextsSayWhatWasLeftOut) {
  // Over-reinforced (200 x 400, 6 d25): said once, as a failure or as a pass's formula.
  const SectionCheck over = CheckSection(Section(200, 400, 6, 25, 2, 8, 150, 400, 60), ".");
  EXPECT_FALSE(over.Findings[0].Ok);
  EXPECT_TRUE(
      Has(over.Findings[0].Text, "сечение переармировано (ξ > ξR): M_ult = αR·Rb·b·h0²"))
      << over.Findings[0].Text;
  const SectionCheck carried = CheckSection(Section(200, 400, 6, 25, 2, 8, 150, 400, 40), ".");
  // The passing line must not claim over-reinforcement. Its text still gives the capped formula,
  // with αR printed as "0.391" because "." was passed.
  EXPECT_TRUE(carried.Findings[0].Ok);
  EXPECT_FALSE(Has(MarkedLine(carried.Findings[0]), "переармировано"))
      << carried.Findings[0].Text;
  EXPECT_TRUE(Has(carried.Findings[0].Text, "ξ > ξR: M_ult = αR·Rb·b·h0² при αR = 0.391"))
      << carried.Findings[0].Text;
  // And 2 d6 at 300 that do not count in 400 mm.
  const SectionCheck weak = CheckSection(Section(400, 800, 4, 20, 2, 6, 300, 600, 60), ".");
  EXPECT_TRUE(Has(weak.Findings[2].Text, "хомуты не учитываются")) << weak.Findings[2].Text;
  EXPECT_FALSE(Has(over.Findings[2].Text, "хомуты не учитываются"));
  // A load of 10 on 300 x 600 gives moments low enough that both crack checks report no cracks.
  const SectionCheck light = CheckSection(Section(300, 600, 4, 16, 2, 8, 200, 300, 10), ".");
  EXPECT_TRUE(Has(light.Findings[5].Text, "трещины не образуются: M_l = "))
      << light.Findings[5].Text;
  EXPECT_TRUE(Has(light.Findings[6].Text, "трещины не образуются: M_ser = "));
}

TEST(CheckFindings, MarksAndVerdict) {
  const SectionCheck pass = CheckSection(Section(300, 600, 4, 16, 2, 8, 200, 300, 10), ",");
  ASSERT_TRUE(pass.Ok);
  EXPECT_TRUE(MarkedLine(pass.Findings[0]).starts_with("✓ выполнено: Изгибающий момент"));
  EXPECT_EQ(pass.Verdict, "Итог: сечение удовлетворяет всем проверкам СП 63.13330.2018");

  // The heavy section from the first test fails 4 of the 12 checks.
  const SectionCheck fail = CheckSection(Section(400, 750, 8, 28, 3, 8, 150, 720, 130), ",");
  ASSERT_FALSE(fail.Ok);
  EXPECT_TRUE(MarkedLine(fail.Findings[0]).starts_with("✗ НЕ ВЫПОЛНЕНО: "));
  EXPECT_EQ(fail.Verdict,
            "Итог: сечение НЕ удовлетворяет СП 63.13330.2018 — не выполнено проверок: 4 из 12");
}

TEST(CheckBasis, SaysTheClassTheLoadsAndTheShare) {
  GivenSection s = Section(400, 750, 8, 28, 3, 8, 150, 720, 130);
  std::vector<std::string> lines = CheckSection(s, ",").Basis;
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_TRUE(lines[0].starts_with("Бетон B25 (задан): Rb = 14,5 МПа")) << lines[0];
  EXPECT_TRUE(Has(lines[2], "γb1 = 0,9")) << lines[2];
  EXPECT_TRUE(Has(lines[3], "40–75 %")) << lines[3];
  EXPECT_TRUE(Has(lines[4], "8 ⌀28 (4 + 4 в 2 ряда)")) << lines[4];
  // The loads table: g = 7.5 at 1.1, q = 130 at 1.2; q_d = 8.25 + 156.
  EXPECT_EQ(lines[5], "Сбор нагрузок, кН/м: нормативная; γf; расчетная; длительная часть");
  EXPECT_EQ(lines[6], "— собственный вес 25 кН/м³ × b × h: 7,5; 1,1; 8,25; 7,5");
  EXPECT_EQ(lines[7], "— нагрузка q: 130; 1,2; 156; 130");
  EXPECT_TRUE(lines[8].starts_with("Итого: q_n = 137,5 кН/м, длительная q_l = 137,5 кН/м; "
                                   "расчетная q_d = γn·Σ = 164,25 кН/м при γn = 1 "
                                   "(класс последствий КС-2"))
      << lines[8];
  EXPECT_TRUE(Has(lines[9], "γf,g = 1,1") && Has(lines[9], "γf = 1,2")) << lines[9];
  EXPECT_TRUE(Has(lines[10], "ψl = 1: вся нагрузка длительная")) << lines[10];
  // Q = 164,25 · 7,2 / 2 = 591,3. M_ser = 137,5 · 7,2² / 8 = 891, and M_l is the same because the
  // whole load is long-term.
  EXPECT_EQ(lines[11], "Пролет l = 7,2 м: M = q_d·l²/8 = 1064,34 кН·м, Q = q_d·l/2 = 591,3 кН; "
                       "M_ser = q_n·l²/8 = 891 кН·м, M_l = q_l·l²/8 = 891 кН·м");

  // The second case drops self weight and raises γf to 1,3, so the load line reads 130 · 1,3 =
  // 169. A long-term share of 0,6 gives 78.
  s.Concrete = ClassForGrade(3); // "300"
  s.Loads.SelfWeight = false;
  s.Loads.LoadFactor = 1.3;
  s.Loads.LongTermShare = 0.6;
  s.Where = section::Exposure::Ground;
  lines = CheckSection(s, ",").Basis;
  EXPECT_TRUE(Has(lines[0], "марке 300 соответствует класс B22,5, которого нет в таблицах"))
      << lines[0];
  EXPECT_TRUE(lines[0].starts_with("Бетон B20 (по марке 300 из списка;")) << lines[0];
  EXPECT_TRUE(Has(lines[3], "выше 75 %")) << lines[3];
  EXPECT_EQ(lines[6], "— нагрузка q: 130; 1,3; 169; 78");
  EXPECT_TRUE(Has(lines[8], "собственный вес не добавлен")) << lines[8];
  EXPECT_TRUE(lines[9].starts_with("Длительная часть нагрузки ψl = 0,6;")) << lines[9];

  // With no grade chosen, the basis says grade 400 was taken.
  s.Concrete = ClassForGrade(-1);
  EXPECT_TRUE(Has(CheckSection(s, ",").Basis[0],
                  "марка из списка не выбрана: как в подборе сечения, принята марка 400"));
}

} // namespace
} // namespace rigel::codecheck
