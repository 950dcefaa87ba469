#include <cstdio>

#include <unistd.h>

#include <QGuiApplication>

#include "io/output_buffer.h"
#include "sheet_tool/command.h"

namespace {

// Qt's notes about the headless session (no runtime directory and the like)
// are no business of the user's; real warnings still reach stderr.
void QuietHandler(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtDebugMsg || type == QtInfoMsg ||
      message.startsWith(QLatin1String("QStandardPaths:")))
    return;
  std::fprintf(stderr, "rigel-sheet: %s\n", message.toLocal8Bit().constData());
}

} // namespace

int main(int argc, char* argv[]) {
  // Before Qt opens anything: a closed stdout must not be taken over by a
  // file of Qt's own.
  rigel::io::PrepareStandardStreams();
  // Sheets are made with no display: painting needs fonts, not a screen.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(QuietHandler);
  QGuiApplication app(argc, argv);
  rigel::io::OutputBuffer out(STDOUT_FILENO);
  return rigel::sheet_tool::RunSheetTool(argc, argv, out);
}
