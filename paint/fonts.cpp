#include "paint/fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QStringList>

namespace rigel::paint {

namespace {

// Where Debian's fonts-freefont-ttf and fonts-liberation2 (or the older
// fonts-liberation) put the files; the bold faces are the sheet's headings.
const QStringList kFontFiles = {
    QStringLiteral("/usr/share/fonts/truetype/freefont/FreeSans.ttf"),
    QStringLiteral("/usr/share/fonts/truetype/freefont/FreeSansBold.ttf"),
    QStringLiteral("/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf"),
    QStringLiteral("/usr/share/fonts/truetype/liberation2/LiberationSerif-Bold.ttf"),
    QStringLiteral("/usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf"),
    QStringLiteral("/usr/share/fonts/truetype/liberation/LiberationSerif-Bold.ttf"),
};

} // namespace

bool HasFamily(const QString& family) { return QFontDatabase::families().contains(family); }

void LoadFonts() {
  static bool done = false; // the database is asked once a process
  if (done)
    return;
  done = true;
  if (HasFamily(kSansFamily) && HasFamily(kSerifFamily))
    return;
  for (const QString& file : kFontFiles)
    if (QFile::exists(file))
      QFontDatabase::addApplicationFont(file);
}

} // namespace rigel::paint
