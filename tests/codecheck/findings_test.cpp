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
  s.LoadKnM = load;
  return s;
}

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

constexpr std::array<const char*, 8> kRules = {"bending",       "strip",        "shear_support",
                                               "shear_midspan", "stirrup_step", "crack_long",
                                               "crack_short",   "deflection"};

TEST(CheckFindings, OneAChecInReadingOrderWithTheirClauses) {
  const SectionCheck c = CheckSection(Section(400, 750, 8, 28, 3, 8, 150, 720, 130), ",");
  ASSERT_EQ(c.Findings.size(), kRules.size());
  const std::array<bool, 8> ok = {c.Figures.BendingOk,    c.Figures.StripOk,
                                  c.Figures.SupportOk,    c.Figures.MidspanOk,
                                  c.Figures.StepOk,       c.Figures.CrackLongOk,
                                  c.Figures.CrackShortOk, c.Figures.DeflectionOk};
  for (std::size_t i = 0; i < kRules.size(); ++i) {
    const section::Finding& f = c.Findings[i];
    EXPECT_EQ(f.Rule, kRules[i]);
    EXPECT_EQ(f.Ok, ok[i]) << f.Rule;
    EXPECT_TRUE(f.Text.ends_with(" — СП 63.13330.2018, п. " + f.Clause)) << f.Text;
    // Figures take the comma; only the codes' own numbers keep their points.
    const std::string figures =
        std::regex_replace(f.Text, std::regex("СП [0-9.]+|п\\. [0-9.,– ]+$"), "");
    EXPECT_FALSE(std::regex_search(figures, std::regex("[0-9][.][0-9]"))) << f.Text;
  }
  EXPECT_EQ(c.Findings[0].Value, c.Figures.BendingUtil);
  EXPECT_EQ(c.Findings[4].Limit, c.Figures.StepMaxMm);
  EXPECT_EQ(c.Findings[5].Limit, 0.3);
  EXPECT_EQ(c.Findings[6].Limit, 0.4);
  EXPECT_EQ(c.Findings[7].Limit, c.Figures.DeflectionLimitMm);
  EXPECT_TRUE(Has(c.Findings[0].Text, "M = 888,77 кН·м")) << c.Findings[0].Text;
  EXPECT_TRUE(Has(c.Findings[7].Text, "при l = 7,2 м")) << c.Findings[7].Text;
}

TEST(CheckFindings, TextsSayWhatWasLeftOut) {
  // Over-reinforced (200 x 400, 6 d25), and 2 d6 at 300 that do not count in 400 mm.
  const SectionCheck over = CheckSection(Section(200, 400, 6, 25, 2, 8, 150, 400, 40), ".");
  EXPECT_TRUE(Has(over.Findings[0].Text, "сечение переармировано (ξ > ξR)"))
      << over.Findings[0].Text;
  const SectionCheck weak = CheckSection(Section(400, 800, 4, 20, 2, 6, 300, 600, 60), ".");
  EXPECT_TRUE(Has(weak.Findings[2].Text, "хомуты не учитываются")) << weak.Findings[2].Text;
  EXPECT_FALSE(Has(over.Findings[2].Text, "хомуты не учитываются"));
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

  const SectionCheck fail = CheckSection(Section(400, 750, 8, 28, 3, 8, 150, 720, 130), ",");
  ASSERT_FALSE(fail.Ok);
  EXPECT_TRUE(MarkedLine(fail.Findings[0]).starts_with("✗ НЕ ВЫПОЛНЕНО: "));
  EXPECT_EQ(fail.Verdict,
            "Итог: сечение НЕ удовлетворяет СП 63.13330.2018 — не выполнено проверок: 4 из 8");
}

TEST(CheckBasis, SaysTheClassTheLoadsAndTheShare) {
  GivenSection s = Section(400, 750, 8, 28, 3, 8, 150, 720, 130);
  std::vector<std::string> lines = CheckSection(s, ",").Basis;
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_TRUE(lines[0].starts_with("Бетон B25 (задан): Rb = 14,5 МПа")) << lines[0];
  EXPECT_TRUE(Has(lines[2], "γb1 = 0,9")) << lines[2];
  EXPECT_TRUE(Has(lines[3], "40–75 %")) << lines[3];
  EXPECT_TRUE(Has(lines[4], "8 ⌀28 (4 + 4 в 2 ряда)")) << lines[4];
  EXPECT_TRUE(Has(lines[5], "+ собственный вес 25 кН/м³·b·h = 7,5 кН/м = 137,5 кН/м"))
      << lines[5];
  EXPECT_TRUE(Has(lines[6], "0,95 × 1,05 × q_n")) << lines[6];
  EXPECT_TRUE(Has(lines[7], "ψl = 1: вся нагрузка длительная")) << lines[7];

  s.Concrete = ClassForGrade(3); // "300"
  s.SelfWeight = false;
  s.LoadFactor = 1.2;
  s.LongTermShare = 0.6;
  s.Where = section::Exposure::Ground;
  lines = CheckSection(s, ",").Basis;
  EXPECT_TRUE(Has(lines[0], "марке 300 соответствует класс B22,5, которого нет в таблицах"))
      << lines[0];
  EXPECT_TRUE(lines[0].starts_with("Бетон B20 (по марке 300 из списка;")) << lines[0];
  EXPECT_TRUE(Has(lines[3], "выше 75 %")) << lines[3];
  EXPECT_TRUE(Has(lines[5], "собственный вес не добавлен")) << lines[5];
  EXPECT_TRUE(Has(lines[6], "1,2·q_n = 156 кН/м (коэффициент задан)")) << lines[6];
  EXPECT_TRUE(lines[7].starts_with("Длительная часть нагрузки ψl = 0,6;")) << lines[7];

  s.Concrete = ClassForGrade(-1);
  EXPECT_TRUE(Has(CheckSection(s, ",").Basis[0],
                  "марка из списка не выбрана: как в подборе сечения, принята марка 400"));
}

} // namespace
} // namespace rigel::codecheck
