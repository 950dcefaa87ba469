#include "sheet_tool/command.h"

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
#include "section/drawing_json.h"
#include "sheet/design_line.h"
#include "sheet_tool/line_input.h"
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
  std::optional<std::string> diagram;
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

// Every item of the input to take, until it returns false: the one given
// on the command line, or those of the lines in turn, from the first line
// when again. How many were taken; take is told each one's number too.
template <class Item, class Parse, class Take>
std::size_t Each(const std::optional<Item>& single, std::optional<LineInput>& lines,
                 Parse parse, bool again, Take&& take) {
  if (single)
    return take(*single, std::size_t{1}), 1;
  if (again)
    lines->Rewind();
  std::size_t given = 0;
  for (std::string line; lines->Next(line);)
    if (std::optional<Item> item = parse(line, lines->Number()))
      if (!take(*item, ++given))
        break;
  return given;
}

// The document's end once every page is made: the PDF closed, then the
// painter's failure (told as cannot) or the output's, else 0.
template <class Pdf, class Fail>
int Ended(Output& output, std::optional<Pdf>& pdf, bool painted, const char* cannot,
          const Fail& fail) {
  if (pdf)
    painted = pdf->Finish();
  if (!painted && !output.Failed())
    return fail(cannot, 1);
  if (const std::string error = output.Finish(); !error.empty())
    return fail(error, 1);
  return 0;
}

// One drawing made elsewhere (the diagrams of rigel-cli), painted as it is
// described: the first line of the input that is not blank.
template <class Fail>
int PaintDiagram(const std::string& input, const ToolOptions& o, SheetFormat format,
                 io::OutputBuffer& out, const Fail& fail) {
  drawing::Drawing dwg;
  try {
    LineInput lines(input, LineNames{"эпюры", "эпюр"});
    std::string line;
    while (lines.Next(line) && line.find_first_not_of(" \t\r") == std::string::npos) {
    }
    dwg = drawing::ParseDrawingJson(line);
  } catch (const drawing::DrawingJsonError& e) {
    return fail(std::string("--diagram: ") + e.what(), 2);
  } catch (const io::FileError& e) {
    return fail(std::string("--diagram: ") + e.what(), 2);
  }
  const QString title = QStringLiteral("Эпюры M и Q");
  Output output(o.output, out);
  std::optional<paint::DrawingsPdf> none;
  const bool painted =
      paint::WriteDrawingFile(output.Device(), dwg,
                              format == SheetFormat::Pdf   ? drawings::DrawingFormat::Pdf
                              : format == SheetFormat::Svg ? drawings::DrawingFormat::Svg
                                                           : drawings::DrawingFormat::Png,
                              title);
  return Ended(output, none, painted, "не удалось построить эпюры", fail);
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
  app.add_option("--diagram", o.diagram,
                 "эпюры (или другой чертеж), описание которых построено в rigel-cli: объект "
                 "JSON в строке; - читает stdin")
      ->type_name("ФАЙЛ|-");
  app.add_option("-o,--output", o.output, "файл .pdf, .svg или .png; - пишет PDF в stdout")
      ->required()
      ->type_name("ФАЙЛ");
  app.add_option("--separator", o.separator, "десятичный разделитель (по умолчанию запятая)")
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
                     int(o.drawing.has_value()) + int(o.drawings.has_value()) +
                     int(o.diagram.has_value());
  if (inputs != 1)
    return fail("нужен ровно один из параметров --design, --designs, --drawing, --drawings и "
                "--diagram",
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

  const io::FileError changed("файл изменился, пока его читали");
  if (o.diagram)
    return PaintDiagram(*o.diagram, o, *format, out, fail);
  if (o.drawing || o.drawings) {
    const std::string option = o.drawing ? "--drawing" : "--drawings";
    try {
      std::optional<drawings::SheetRequest> single;
      std::optional<LineInput> lines;
      if (o.drawing)
        single = drawings::ParseSheetRequest(*o.drawing);
      else
        lines.emplace(*o.drawings, LineNames{"чертежи", "чертежа"});
      // The requests one by one, twice: the first time to read them all, so
      // a bad line leaves no half a document, the second to draw each and
      // write its page as it is made.
      const auto each = [&](bool again, auto&& take) {
        return Each(single, lines, drawings::ParseSheetRequestLine, again, take);
      };
      const std::size_t given =
          each(false, [](const drawings::SheetRequest&, std::size_t) { return true; });
      if (given == 0)
        return fail("нет ни одного чертежа", 2);
      if (*format != SheetFormat::Pdf && given > 1)
        return fail("SVG и PNG вмещают один лист, в PDF — сколько угодно", 2);

      const QString title = QStringLiteral("Чертеж ригеля");
      const std::string separator =
          o.separator.value_or(std::string(drawings::kDrawingSeparator));
      Output output(o.output, out);
      std::optional<paint::DrawingsPdf> pdf;
      if (*format == SheetFormat::Pdf)
        pdf.emplace(output.Device(), title);
      bool painted = true;
      const std::size_t drawn =
          each(true, [&](const drawings::SheetRequest& r, std::size_t number) {
            if (number > given)
              throw changed;
            const drawing::Drawing page =
                drawings::DrawSheet(r.Section, r.Fields, separator, r.Options).Drawing;
            if (pdf)
              pdf->Add(page);
            else
              painted = paint::WriteDrawingFile(output.Device(), page,
                                                *format == SheetFormat::Svg
                                                    ? drawings::DrawingFormat::Svg
                                                    : drawings::DrawingFormat::Png,
                                                title);
            return !output.Failed();
          });
      if (!output.Failed() && drawn != given)
        throw changed;
      return Ended(output, pdf, painted, "не удалось построить чертеж", fail);
    } catch (const drawings::RequestError& e) {
      return fail(option + ": " + e.what(), 2);
    } catch (const io::FileError& e) {
      return fail(option + ": " + e.what(), 2);
    }
  }

  const std::string separator = o.separator.value_or(std::string(drawings::kDrawingSeparator));
  const sheet::SheetStamp stamp{RIGEL_VERSION, o.date.value_or(sheet::TodayText())};
  const std::string option = o.design ? "--design" : "--designs";
  const auto failedInput = [&](const std::exception& e) {
    return fail(option + ": " + e.what(), 2);
  };
  try {
    std::optional<LineInput> lines;
    std::optional<sheet::SheetDesign> single;
    if (o.design)
      single = ParseDesign(*o.design);
    else
      lines.emplace(*o.designs, LineNames{"расчеты", "расчета"});
    // The designs one by one, twice: the first time to judge them all and
    // count their pages, so a failed design leaves no half a document, the
    // second to paint each as it is read.
    const auto each = [&](bool again, auto&& take) {
      return Each(single, lines, sheet::ParseDesignLine, again, take);
    };
    std::string failed;
    int pages = 0;
    const std::size_t given = each(false, [&](const sheet::SheetDesign& d, std::size_t number) {
      sheet::SheetRun run = sheet::MakeSheet(d, stamp, separator);
      if (!run.Result.Ok()) {
        failed = lines ? "расчет " + std::to_string(number) + ": " + run.Result.ErrorText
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
    const std::size_t sheets = each(true, [&](const sheet::SheetDesign& d, std::size_t number) {
      const sheet::SheetRun run = sheet::MakeSheet(d, stamp, separator);
      if (!run.Result.Ok() || number > given)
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
    if (!output.Failed() && (sheets != given || paintedPages != pages))
      throw changed;
    return Ended(output, pdf, painted, "не удалось построить лист", fail);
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
