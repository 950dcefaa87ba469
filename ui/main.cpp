#include <QApplication>
#include <QFont>
#include <QLocale>

#include "paint/fonts.h"
#include "ui/main_window.h"
#include "ui/startup.h"
#include "ui/translations.h"

int main(int argc, char* argv[]) {
  if (const auto code = rigel::ui::HandleStartup(argc, argv))
    return *code;
  QApplication app(argc, argv);
  QApplication::setApplicationName(kAppTitle);
  QApplication::setApplicationDisplayName(kAppTitle);
  // Docks on Wayland match the window to its desktop entry and icon by this.
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.rigel.Rigel"));
  rigel::ui::InstallQtTranslation(QLocale::system());
  rigel::paint::LoadFonts();
  // Tooltips and the message box in the window's own font.
  QFont font(rigel::paint::kSansFamily);
  font.setPixelSize(11);
  QApplication::setFont(font);

  TMain Main(QLocale::system().decimalPoint());
  Main.show();
  return app.exec();
}
