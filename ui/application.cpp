#include "ui/application.h"

#include <QApplication>
#include <QFont>

#include "paint/fonts.h"
#include "ui/main_window.h"
#include "ui/translations.h"

namespace rigel::ui {

void SetUpApplication() {
  QApplication::setApplicationName(kAppTitle);
  QApplication::setApplicationDisplayName(kAppTitle);
  // Docks on Wayland match the window to its desktop entry and icon by this.
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.rigel.Rigel"));
  InstallQtTranslation();
  paint::LoadFonts();
  // Tooltips and the message box in the window's own font.
  QFont font(paint::kSansFamily);
  font.setPixelSize(11);
  QApplication::setFont(font);
}

} // namespace rigel::ui
