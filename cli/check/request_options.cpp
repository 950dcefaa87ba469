#include "cli/check/request_options.h"

#include <string>

#include "codecheck/parse.h"
#include "engine/constants.h"
#include "engine/format.h"

namespace rigel::cli {

namespace {

std::string LoadFactorHelp() {
  return "коэффициент к нагрузке для расчетной, больше 0 и не больше " +
         RoundStr(codecheck::kMaxLoadFactor, 0, ",") + " (по умолчанию " +
         RoundStr(static_cast<double>(kLoadFactor1), 2, ",") + " × " +
         RoundStr(static_cast<double>(kLoadFactor2), 2, ",") + ", как в подборе)";
}

} // namespace

void AddCheckOptions(CLI::App& sub, codecheck::CheckRequest& r) {
  sub.add_option("--class", r.Class,
                 "класс бетона: B10, B15, B20, B25, B30, B35 или B40 (по умолчанию по марке "
                 "из списка, без марки B30)")
      ->type_name("КЛАСС");
  sub.add_option("--steel", r.BarSteel,
                 "класс продольной арматуры: A240, A400 или A500 "
                 "(по умолчанию A400)")
      ->type_name("КЛАСС");
  sub.add_option("--stirrup-steel", r.StirrupSteel,
                 "класс хомутов: A240, A400 или A500 (по умолчанию A400)")
      ->type_name("КЛАСС");
  sub.add_option("--long-term-share", r.LongTermShare,
                 "длительная часть нагрузки ψl, от 0 до 1 (по умолчанию 1: вся нагрузка "
                 "длительная)")
      ->type_name("ДОЛЯ");
  sub.add_option("--load-factor", r.LoadFactor, LoadFactorHelp())->type_name("K");
  sub.add_flag("--no-self-weight", r.NoSelfWeight,
               "не добавлять собственный вес балки: нагрузка его уже включает");
  auto* section = sub.add_option("--section", r.Section,
                                 "проверить заданное сечение b×h, мм (вместе с --bars и "
                                 "--stirrups), например 400x750")
                      ->type_name("BxH");
  auto* bars =
      sub.add_option("--bars", r.Bars, "нижние стержни: число и диаметр, мм, например 8x28")
          ->type_name("NxD");
  auto* rows = sub.add_option("--bar-rows", r.BarRows,
                              "рядов стержней заданного сечения (по умолчанию 1, если "
                              "помещаются, иначе 2)")
                   ->type_name("1|2");
  auto* stirrups = sub.add_option("--stirrups", r.Stirrups,
                                  "хомуты: ветвей, диаметр и шаг у опор, мм, например 3x8@150")
                       ->type_name("LEGSxD@STEP");
  section->needs(bars)->needs(stirrups);
  bars->needs(section);
  stirrups->needs(section);
  rows->needs(section);
}

} // namespace rigel::cli
