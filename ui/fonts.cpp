/*
 * Makes sure the interface's sans and serif families exist: if the font database lacks either,
 * each listed font file present on disk is registered with the application so later lookups by
 * family name can find it.
 */
#include "ui/fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QStringList>

namespace rigel::ui {

namespace {

// Where Debian's fonts-freefont-ttf and fonts-liberation2 put the files.
const QStringList kFontFiles = {
    QStringLiteral("/usr/share/fonts/truetype/freefont/FreeSans.ttf"),
    QStringLiteral("/usr/share/fonts/truetype/freefont/FreeSansBold.ttf"),
    QStringLiteral("/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf"),
    QStringLiteral("/usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf"),
};

} // namespace

bool HasFamily(const QString& family) { return QFontDatabase::families().contains(family); }

void LoadFonts() {
  // One missing family is enough to register every file that exists, not just that family's.
  if (HasFamily(kSansFamily) && HasFamily(kSerifFamily))
    return;
  for (const QString& file : kFontFiles) {
    if (QFile::exists(file))
      QFontDatabase::addApplicationFont(file);
  }
}

} // namespace rigel::ui
