#include "cli/check/options.h"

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

CLI::Option* AddCodeCheckOptions(CLI::App& sub, CodeCheckOptions& o) {
  CLI::Option* concreteClass =
      sub.add_option("--class", o.concreteClass,
                     "класс бетона: B10, B15, B20, B25, B30, B35 или B40 (по умолчанию по "
                     "марке из списка, без марки B30)")
          ->type_name("КЛАСС");
  sub.add_option("--steel", o.steel,
                 "класс продольной арматуры: A240, A400 или A500 "
                 "(по умолчанию A400)")
      ->type_name("КЛАСС");
  sub.add_option("--stirrup-steel", o.stirrupSteel,
                 "класс хомутов: A240, A400 или A500 (по умолчанию A400)")
      ->type_name("КЛАСС");
  sub.add_option("--long-term-share", o.longTermShare,
                 "длительная часть нагрузки ψl, от 0 до 1 (по умолчанию 1: вся нагрузка "
                 "длительная)")
      ->type_name("ДОЛЯ");
  sub.add_option("--load-factor", o.loadFactor, LoadFactorHelp())->type_name("K");
  sub.add_flag("--no-self-weight", o.noSelfWeight,
               "не добавлять собственный вес балки: нагрузка его уже включает");
  return concreteClass;
}

void ApplyCodeCheckOptions(const CodeCheckOptions& o, codecheck::GivenSection& s) {
  using namespace rigel::codecheck;
  if (o.concreteClass)
    s.Concrete = {Checked(ParseClass("--class", *o.concreteClass)), ClassOrigin::Given, 0, 0,
                  false};
  if (o.steel)
    s.BarSteel = Checked(ParseSteel("--steel", *o.steel));
  if (o.stirrupSteel)
    s.StirrupSteel = Checked(ParseSteel("--stirrup-steel", *o.stirrupSteel));
  if (o.longTermShare)
    s.LongTermShare = Checked(ParseShare("--long-term-share", *o.longTermShare));
  if (o.loadFactor)
    s.LoadFactor = Checked(ParseLoadFactor("--load-factor", *o.loadFactor));
  s.SelfWeight = !o.noSelfWeight;
}

void ApplyCodeCheckOptions(const CodeCheckOptions& o, codecheck::DesignInputs& in) {
  codecheck::GivenSection s;
  s.Concrete = in.Concrete;
  ApplyCodeCheckOptions(o, s);
  in.Concrete = s.Concrete;
  in.BarSteel = s.BarSteel;
  in.StirrupSteel = s.StirrupSteel;
  in.LongTermShare = s.LongTermShare;
  in.LoadFactor = s.LoadFactor;
  in.SelfWeight = s.SelfWeight;
}

tables::Sp63Options Sp63OptionsFrom(const CodeCheckOptions& o) {
  codecheck::GivenSection s;
  ApplyCodeCheckOptions(o, s);
  tables::Sp63Options t;
  if (o.concreteClass)
    t.concreteClass = s.Concrete.Class;
  t.barSteel = s.BarSteel;
  t.stirrupSteel = s.StirrupSteel;
  t.longTermShare = s.LongTermShare;
  t.loadFactor = s.LoadFactor;
  t.selfWeight = s.SelfWeight;
  return t;
}

} // namespace rigel::cli
