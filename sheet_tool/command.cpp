#include "sheet_tool/command.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

#include <CLI/CLI.hpp>

#include "drawings/sheet.h"
#include "drawings/sheet_request.h"
#include "io/atomic_file.h"
#include "io/error_text.h"
#include "io/file_error.h"
#include "io/locale_separator.h"
#include "io/parse_errors.h"
#include "io/russian_help.h"
#include "io/usage_error.h"
#include "paint/drawing_files.h"
#include "paint/page_painter.h"
#include "paint/sheet_files.h"
#include "sheet/design_line.h"
#include "sheet_tool/design_input.h"
#include "sheet_tool/output_device.h"

namespace rigel::sheet_tool {

namespace {

using paint::FormatOfName;
using paint::SheetFormat;
using paint::WriteSheetPng;
using paint::WriteSheetSvg;
using sheet::DesignError;
using sheet::ParseDesign;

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

// Where the document goes as it is made: standard output, or a named file
// that is whole or not written at all.
class Output {
public:
  Output(const std::string& name, io::OutputBuffer& out) {
    if (name == "-") {
      device_ = std::make_unique<OutputDevice>(
          [&out](std::string_view d) { return out.WriteAll(d.data(), d.size()); });
      return;
    }
    file_.emplace(name);
    device_ =
        std::make_unique<OutputDevice>([this](std::string_view d) { return file_->Write(d); });
  }
  QIODevice& Device() { return *device_; }
  // Nothing more is worth writing.
  bool Failed() const { return device_->Failed(); }
  // The empty string once every byte is where it goes, else why not. Standard
  // output's failure is told as the process ends, as rigel-cli tells it.
  std::string Finish() {
    device_->Flush();
    if (!file_)
      return {};
    if (!file_->Ok() || !file_->Commit())
      return file_->Error();
    return {};
  }

private:
  std::optional<io::AtomicFile> file_;
  std::unique_ptr<OutputDevice> device_;
};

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

int Run(int argc, char** argv, std::ostream& help, io::OutputBuffer& out, std::string& caller) {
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
    caller = o.caller;
    return app.exit(e, help, std::cerr);
  } catch (const CLI::ParseError& e) {
    std::cerr << o.caller << ": " << io::UsageMessage(e) << '\n';
    return 2;
  }
  caller = o.caller;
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
    Output output(o.output, out);
    const bool painted = WriteDrawings(
        output.Device(), *format,
        Drawings(requests, o.separator.value_or(std::string(drawings::kDrawingSeparator))));
    if (!painted && !output.Failed())
      return fail("не удалось построить чертеж", 1);
    if (const std::string error = output.Finish(); !error.empty())
      return fail(error, 1);
    return 0;
  }

  const std::string separator = o.separator.value_or(io::RegionalDecimalSeparator());
  const sheet::SheetStamp stamp{RIGEL_VERSION, o.date.value_or(sheet::TodayText())};
  const std::string option = o.design ? "--design" : "--designs";
  const auto failedInput = [&](const std::exception& e) {
    return fail(option + ": " + e.what(), 2);
  };
  try {
    std::optional<DesignInput> lines;
    std::optional<sheet::SheetDesign> single;
    if (o.design)
      single = ParseDesign(*o.design);
    else
      lines.emplace(*o.designs);
    // The designs one by one, twice: the first time to judge them all and
    // count their pages, so a failed design leaves no half a document, the
    // second to paint each as it is read.
    std::size_t given = 0;
    sheet::SheetDesign next;
    const auto each = [&](bool again, auto&& take) {
      given = 0;
      if (lines && again)
        lines->Rewind();
      while (single ? given == 0 : lines->Next(next)) {
        ++given;
        if (!take(single ? *single : next))
          return;
      }
    };
    std::string failed;
    int pages = 0;
    each(false, [&](const sheet::SheetDesign& d) {
      sheet::SheetRun run = sheet::MakeSheet(d, stamp, separator);
      if (!run.Result.Ok()) {
        failed = lines ? "расчет " + std::to_string(given) + ": " + run.Result.ErrorText
                       : run.Result.ErrorText;
        return false;
      }
      pages += paint::SheetPageCount(run.Page);
      return true;
    });
    if (!failed.empty())
      return fail(failed, 1);
    if (given == 0)
      return fail("нет ни одного расчета", 2);
    if (*format != SheetFormat::Pdf && given > 1)
      return fail("SVG и PNG вмещают один лист, в PDF — сколько угодно", 2);

    const QString title = QStringLiteral("Расчет ригеля");
    Output output(o.output, out);
    std::optional<paint::SheetsPdf> pdf;
    if (*format == SheetFormat::Pdf)
      pdf.emplace(output.Device(), title, pages);
    bool painted = true;
    int paintedPages = 0;
    const std::size_t judged = given;
    const io::FileError changed("файл изменился, пока его читали");
    each(true, [&](const sheet::SheetDesign& d) {
      const sheet::SheetRun run = sheet::MakeSheet(d, stamp, separator);
      if (!run.Result.Ok() || given > judged)
        throw changed;
      paintedPages += paint::SheetPageCount(run.Page);
      if (pdf)
        pdf->Add(run.Page);
      else if (*format == SheetFormat::Svg)
        painted = WriteSheetSvg(output.Device(), run.Page, title);
      else
        painted = WriteSheetPng(output.Device(), run.Page);
      return !output.Failed();
    });
    if (!output.Failed() && (given != judged || paintedPages != pages))
      throw changed;
    if (pdf)
      painted = pdf->Finish();
    if (!painted && !output.Failed())
      return fail("не удалось построить лист", 1);
    if (const std::string error = output.Finish(); !error.empty())
      return fail(error, 1);
    return 0;
  } catch (const DesignError& e) {
    return failedInput(e);
  } catch (const io::FileError& e) {
    return failedInput(e);
  }
}

} // namespace

int RunSheetTool(int argc, char** argv, io::OutputBuffer& out) {
  std::ostream stream(&out);
  std::string caller = "rigel-sheet";
  const int code = Run(argc, argv, stream, out, caller);
  return io::FinishOutput(out, code, std::cerr, caller);
}

} // namespace rigel::sheet_tool
