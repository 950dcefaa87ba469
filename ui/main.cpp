#include <QApplication>
#include <QFont>
#include <QLocale>

#include "ui/fonts.h"
#include "ui/main_window.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(kAppTitle);
  QApplication::setApplicationDisplayName(kAppTitle);
  rigel::ui::LoadFonts();
  // Tooltips and the message box in the window's own font.
  QFont font(rigel::ui::kSansFamily);
  font.setPixelSize(11);
  QApplication::setFont(font);

  TMain Main(QLocale::system().decimalPoint());
  Main.show();
  return app.exec();
}
