/*
 * Registers the title block's options on a subcommand, each bound to a field of the given
 * TitleFields, so CLI11 writes the parsed text straight into that object; the fields must outlive
 * the parse.
 */
#include "commands/title_options.h"

namespace rigel::cli {

// When namesAndDate is false, --object, --title and --date are not declared, and their fields keep
// whatever the caller put there.
void AddTitleOptions(CLI::App& sub, drawings::TitleFields& f, bool namesAndDate) {
  if (namesAndDate)
    sub.add_option("--object", f.Object, "наименование объекта (основная надпись)")
        ->type_name("ТЕКСТ");
  sub.add_option("--code", f.Code, "обозначение документа, шифр (основная надпись)")
      ->type_name("ТЕКСТ");
  if (namesAndDate)
    sub.add_option("--title", f.Title, "наименование конструкции (например «Ригель Р-1»)")
        ->type_name("ТЕКСТ");
  sub.add_option("--author", f.Author, "фамилия разработчика (основная надпись)")
      ->type_name("ТЕКСТ");
  sub.add_option("--checker", f.Checker, "фамилия проверившего (основная надпись)")
      ->type_name("ТЕКСТ");
  if (namesAndDate)
    sub.add_option("--date", f.Date, "дата в основной надписи")->type_name("ТЕКСТ");
}

} // namespace rigel::cli
