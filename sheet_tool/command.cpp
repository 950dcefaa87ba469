#include "sheet_tool/command.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <QBuffer>
#include <QByteArray>

#include "drawings/sheet.h"
#include "drawings/sheet_request.h"
#include "io/atomic_file.h"
#include "io/error_text.h"
#include "io/locale_separator.h"
#include "io/russian_help.h"
#include "io/usage_error.h"
#include "io/write_all.h"
#include "paint/drawing_files.h"
#include "paint/sheet_files.h"
#include "sheet/design_line.h"

namespace rigel::sheet_tool {

namespace {

using paint::FormatOfName;
using paint::SheetFormat;
using paint::WriteSheetPng;
using paint::WriteSheetsPdf;
using paint::WriteSheetSvg;
using sheet::DesignError;
using sheet::ParseDesign;
using sheet::ReadDesigns;

struct ToolOptions {
  std::optional<std::string> design;
  std::optional<std::string> designs;
  std::optional<std::string> drawing;
  std::optional<std::string> drawings;
  std::string output;
  std::optional<std::string> separator;
  std::optional<std::string> date;
  std::string caller = "rigel-sheet";
};

bool Write(QIODevice& out, SheetFormat format, const std::vector<sheet::Sheet>& sheets,
           const QString& title) {
  switch (format) {
  case SheetFormat::Pdf:
    return WriteSheetsPdf(out, sheets, title);
  case SheetFormat::Svg:
    return WriteSheetSvg(out, sheets.front(), title);
  case SheetFormat::Png:
    return WriteSheetPng(out, sheets.front());
  }
  return false;
}

// The finished document to its file, whole or not at all, or to stdout.
template <class Fail> int Deliver(const ToolOptions& o, const QByteArray& bytes, Fail fail) {
  const std::string_view data(bytes.constData(), std::size_t(bytes.size()));
  if (o.output == "-") {
    std::signal(SIGPIPE, SIG_IGN); // a closed pipe comes back as EPIPE
    const int error = io::WriteAll(STDOUT_FILENO, data);
    // A reader that went away wanted no more; anything else is a failure.
    if (error != 0 && error != EPIPE)
      return fail("не удалось записать PDF в stdout: " + io::SystemErrorText(error), 1);
    return 0;
  }
  io::AtomicFile file(o.output);
  if (!file.Write(data) || !file.Commit())
    return fail(file.Error(), 1);
  return 0;
}

// The working drawings of the requests, each an A3 sheet; the separator
// is the drawings' own decimal comma unless one is asked for.
std::vector<drawing::Drawing> Drawings(const std::vector<drawings::SheetRequest>& requests,
                                       const std::string& separator) {
  std::vector<drawing::Drawing> pages;
  pages.reserve(requests.size());
  for (const drawings::SheetRequest& r : requests)
    pages.push_back(drawings::DrawSheet(r.Section, r.Fields, separator).Drawing);
  return pages;
}

bool WriteDrawings(QIODevice& out, SheetFormat format,
                   const std::vector<drawing::Drawing>& pages) {
  const QString title = QStringLiteral("Чертеж ригеля");
  switch (format) {
  case SheetFormat::Pdf:
    return paint::WriteDrawingsPdf(out, pages, title);
  case SheetFormat::Svg:
    return paint::WriteDrawingFile(out, pages.front(), drawings::DrawingFormat::Svg, title);
  case SheetFormat::Png:
    return paint::WriteDrawingFile(out, pages.front(), drawings::DrawingFormat::Png, title);
  }
  return false;
}

} // namespace

int RunSheetTool(int argc, char** argv) {
  ToolOptions o;
  CLI::App app("Расчетные листы ригеля (A4) и рабочие чертежи (A3): PDF, SVG или PNG.",
               "rigel-sheet");
  io::UseRussianHelp(app);
  app.set_help_flag("-h,--help", "показать эту справку");
  app.add_option("--design", o.design, "один расчет: объект JSON")->type_name("JSON");
  app.add_option("--designs", o.designs,
                 "расчеты по одному объекту JSON в строке (JSON Lines); - читает stdin")
      ->type_name("ФАЙЛ|-");
  app.add_option("--drawing", o.drawing, "один рабочий чертеж ригеля (A3): объект JSON")
      ->type_name("JSON");
  app.add_option("--drawings", o.drawings,
                 "рабочие чертежи по одному объекту JSON в строке; - читает stdin")
      ->type_name("ФАЙЛ|-");
  app.add_option("-o,--output", o.output, "файл .pdf, .svg или .png; - пишет PDF в stdout")
      ->required()
      ->type_name("ФАЙЛ");
  app.add_option("--separator", o.separator,
                 "десятичный разделитель (по умолчанию из "
                 "региональных настроек)")
      ->type_name("C");
  app.add_option("--date", o.date, "дата в заголовке (по умолчанию сегодня)")
      ->type_name("ТЕКСТ");
  app.add_option("--caller", o.caller, "имя программы в сообщениях")->group("");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::cerr << o.caller << ": ошибка в командной строке (" << e.what() << ")\n";
    return 2;
  }
  const auto fail = [&o](const std::string& message, int code) {
    std::cerr << o.caller << ": " << message << '\n';
    return code;
  };

  const int inputs = int(o.design.has_value()) + int(o.designs.has_value()) +
                     int(o.drawing.has_value()) + int(o.drawings.has_value());
  if (inputs != 1)
    return fail("нужен ровно один из параметров --design, --designs, --drawing и --drawings",
                2);
  const std::optional<SheetFormat> format = FormatOfName(QString::fromStdString(o.output));
  if (!format)
    return fail("-o: «" + io::ShownName(o.output) +
                    "» — расширение должно быть .pdf, .svg или .png",
                2);
  if (o.separator) {
    try {
      io::CheckedSeparator(*o.separator);
    } catch (const io::UsageError& e) {
      return fail(e.what(), 2);
    }
  }

  QByteArray bytes;
  if (o.drawing || o.drawings) {
    std::vector<drawings::SheetRequest> requests;
    try {
      if (o.drawing) {
        requests.push_back(drawings::ParseSheetRequest(*o.drawing));
      } else if (*o.drawings == "-") {
        requests = drawings::ReadSheetRequests(std::cin);
      } else {
        std::ifstream file(*o.drawings);
        if (!file)
          return fail("--drawings: не удалось открыть «" + io::ShownName(*o.drawings) + "»", 2);
        requests = drawings::ReadSheetRequests(file);
      }
    } catch (const drawings::RequestError& e) {
      return fail(std::string("--drawing") + (o.drawing ? "" : "s") + ": " + e.what(), 2);
    }
    if (requests.empty())
      return fail("нет ни одного чертежа", 2);
    if (*format != SheetFormat::Pdf && requests.size() > 1)
      return fail("SVG и PNG вмещают один лист, в PDF — сколько угодно", 2);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!WriteDrawings(
            buffer, *format,
            Drawings(requests, o.separator.value_or(std::string(drawings::kDrawingSeparator)))))
      return fail("не удалось построить чертеж", 1);
    return Deliver(o, bytes, fail);
  }

  std::vector<sheet::SheetDesign> designs;
  try {
    if (o.design) {
      designs.push_back(ParseDesign(*o.design));
    } else if (*o.designs == "-") {
      designs = ReadDesigns(std::cin);
    } else {
      std::ifstream file(*o.designs);
      if (!file)
        return fail("--designs: не удалось открыть «" + io::ShownName(*o.designs) + "»", 2);
      designs = ReadDesigns(file);
    }
  } catch (const DesignError& e) {
    return fail(std::string("--design") + (o.design ? "" : "s") + ": " + e.what(), 2);
  }
  if (designs.empty())
    return fail("нет ни одного расчета", 2);
  if (*format != SheetFormat::Pdf && designs.size() > 1)
    return fail("SVG и PNG вмещают один лист, в PDF — сколько угодно", 2);

  const std::string separator = o.separator.value_or(io::RegionalDecimalSeparator());
  const sheet::SheetStamp stamp{RIGEL_VERSION, o.date.value_or(sheet::TodayText())};
  std::vector<sheet::Sheet> sheets;
  sheets.reserve(designs.size());
  for (std::size_t i = 0; i < designs.size(); ++i) {
    sheet::SheetRun run = sheet::MakeSheet(designs[i], stamp, separator);
    if (!run.Result.Ok())
      return fail(designs.size() > 1
                      ? "расчет " + std::to_string(i + 1) + ": " + run.Result.ErrorText
                      : run.Result.ErrorText,
                  1);
    sheets.push_back(std::move(run.Page));
  }

  // The whole document is made in memory first, so a failed design or
  // painter never leaves half a file.
  bytes.reserve(qsizetype(sheets.size()) * 16 * 1024); // a page is about 11 KB
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!Write(buffer, *format, sheets, QStringLiteral("Расчет ригеля")))
      return fail("не удалось построить лист", 1);
  }
  return Deliver(o, bytes, fail);
}

} // namespace rigel::sheet_tool
