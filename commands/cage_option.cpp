/*
 * Registers the --cage option with welded as its default text, and turns the parsed text into a
 * cage kind, refusing any name ParseCage does not accept.
 */
#include "commands/cage_option.h"

#include <optional>

#include "io/usage_error.h"

namespace rigel::cli {

void AddCageOption(CLI::App& app, std::string& cage) {
  cage = std::string(drawings::CageName(drawings::CageKind::Welded));
  app.add_option("--cage", cage,
                 "поперечная арматура: welded — плоские сварные каркасы КР (по умолчанию), "
                 "tied — замкнутые хомуты")
      ->type_name("ВИД");
}

drawings::CageKind CageOf(const std::string& cage) {
  const std::optional<drawings::CageKind> kind = drawings::ParseCage(cage);
  // The usage error quotes the value exactly as it was typed.
  if (!kind)
    throw io::UsageError("--cage: «" + cage + "» — допустимо welded или tied");
  return *kind;
}

} // namespace rigel::cli
