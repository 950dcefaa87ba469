/*
 * Program entry: HandleStartup can end the run with an exit code before Qt starts; otherwise the
 * application and main window are set up and the event loop runs.
 */
#include <memory>

#include <QApplication>
#include <QLocale>

#include "ui/application.h"
#include "ui/check_project.h"
#include "ui/main_window.h"
#include "ui/startup.h"

int main(int argc, char* argv[]) {
  if (const auto code = rigel::ui::HandleStartup(argc, argv))
    return *code;
  auto start = std::make_unique<rigel::ui::PlatformStart>(argc, argv);
  QApplication app(argc, argv);
  start.reset();
  rigel::ui::SetUpApplication();
  rigel::ui::SetRememberInputs(true);
  // The window gets the system locale's decimal point as its separator.
  TMain Main(QLocale::system().decimalPoint());
  Main.show();
  return app.exec();
}
