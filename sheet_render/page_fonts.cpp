#include "sheet_render/page_fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QStringList>

namespace rigel::sheet_render {

void LoadPageFonts() {
  static const bool loaded = [] {
    const QStringList families = QFontDatabase::families();
    if (families.contains(kSansFamily) && families.contains(kSerifFamily))
      return true;
    // Where Debian's fonts-freefont-ttf and fonts-liberation2 put them.
    for (const char* file :
         {"/usr/share/fonts/truetype/freefont/FreeSans.ttf",
          "/usr/share/fonts/truetype/freefont/FreeSansBold.ttf",
          "/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf",
          "/usr/share/fonts/truetype/liberation2/LiberationSerif-Bold.ttf"})
      if (QFile::exists(QString::fromLatin1(file)))
        QFontDatabase::addApplicationFont(QString::fromLatin1(file));
    return true;
  }();
  (void)loaded;
}

} // namespace rigel::sheet_render
