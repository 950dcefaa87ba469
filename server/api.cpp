/*
 * Serves the section tool over HTTP. InstallRoutes maps the page's assets and one POST route per
 * command onto a single shared Api, which turns each JSON, form or upload request into the tool's
 * arguments and returns its output. The quick JSON commands run in this process under a mutex. The
 * section, file and batch commands run the tool as a child process inside a per-request
 * WorkFolder, through Run. Both paths must first pass the Gate and map the tool's exit code to an
 * HTTP status with StatusOf, and every failure is answered as a JSON object holding an error
 * message and an exit code.
 */
#include "server/api.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

#include <stdlib.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "commands/run_cli.h"
#include "server/command_runner.h"
#include "server/gate.h"
#include "server/page.h"
#include "server/request_args.h"

namespace rigel::server {

namespace {

constexpr std::string_view kJsonType = "application/json; charset=utf-8";
constexpr int kUsageExit = 2;

// The tool's exit codes as statuses: 1 a value out of range, 2 a usage
// error; 0 and 3 (a check the section fails) are answers.
int StatusOf(int exitCode) {
  // For example, exit code 3 still gives 200, with the code itself sent in the X-Rigel-Exit
  // header; any code not listed becomes 500.
  switch (exitCode) {
  case 0:
  case 3:
    return 200;
  case 1:
    return 422;
  case 2:
    return 400;
  default:
    return 500;
  }
}

void SendError(httplib::Response& res, int status, std::string_view message, int exitCode) {
  res.status = status;
  // The message is escaped as a JSON string value, so quotes or newlines in the tool's text stay
  // inside the "error" field.
  const nlohmann::json body = {{"error", message}, {"exit", exitCode}};
  res.set_content(body.dump(), std::string(kJsonType));
}

// The tool's own line, without its name and the final newline.
std::string ToolLine(std::string text) {
  // Strips every trailing newline and carriage return, so a line ending in CRLF loses both
  // characters.
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
    text.pop_back();
  return text;
}

std::string PercentEncoded(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    // Only the unreserved characters pass unchanged. Every other byte, including each byte of a
    // multi-byte UTF-8 letter, becomes %XX in upper-case hex: a space gives %20 and byte 0xD0
    // gives %D0.
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
        c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// A Russian file name for the browser, with a plain one for old clients.
void Attach(httplib::Response& res, std::string_view plainName, std::string_view russianName) {
  // filename carries the plain ASCII name and filename* the percent-encoded UTF-8 one; clients
  // that understand filename* prefer it.
  res.set_header("Content-Disposition", "attachment; filename=\"" + std::string(plainName) +
                                            "\"; filename*=UTF-8''" +
                                            PercentEncoded(russianName));
}

// A folder of the request's own files, removed with it.
class WorkFolder {
public:
  WorkFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/rigel-server.XXXXXX";
    // mkdtemp replaces the X's and creates the folder. On failure path_ stays empty, so Ok returns
    // false and the destructor removes nothing.
    if (::mkdtemp(pattern.data()))
      path_ = pattern;
  }
  ~WorkFolder() {
    std::error_code ignored;
    // Removes the folder and everything the tool wrote into it. The error_code overload keeps a
    // failed removal from throwing out of the destructor.
    if (!path_.empty())
      std::filesystem::remove_all(path_, ignored);
  }
  bool Ok() const { return !path_.empty(); }
  const std::string& Path() const { return path_; }
  std::string File(std::string_view name) const { return path_ + "/" + std::string(name); }

private:
  std::string path_;
};

struct Formats {
  std::string_view ext, type;
};
constexpr Formats kFileFormats[] = {{"pdf", "application/pdf"},
                                    {"png", "image/png"},
                                    {"svg", "image/svg+xml"},
                                    {"dxf", "image/vnd.dxf"}};

// The commands that answer with a file: the file's plain name, the one the
// user sees, and whether DXF is among its formats.
struct FileCommand {
  std::string_view Command, Plain, Shown;
  bool Dxf = false;
};
constexpr FileCommand kFileCommands[] = {
    {"sheet", "rigel-sheet", "Ригель — расчетный лист"},
    {"drawing", "rigel-kzh", "Ригель — чертеж КЖ", true},
    {"diagram", "rigel-diagram", "Ригель — эпюры M и Q"},
};

const Formats* FormatOf(std::string_view ext, bool dxfAllowed) {
  for (const Formats& f : kFileFormats)
    if (f.ext == ext && (dxfAllowed || f.ext != "dxf"))
      return &f;
  return nullptr;
}

std::string ReadFile(const std::string& path) {
  std::string text;
  // A file that cannot be opened reads as empty, and callers cannot tell this from an empty file.
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
      text.append(buffer, n);
    std::fclose(f);
  }
  return text;
}

class Api {
public:
  explicit Api(ApiConfig config)
      : config_(std::move(config)), gate_(config_.threads, config_.queue) {}

  // Runs the tool for a request within the gate and the deadline; false
  // when it sent an error instead.
  bool Run(httplib::Response& res, const std::vector<std::string>& args,
           const WorkFolder& folder, CommandResult& result, bool rowsMayFail = false,
           const std::string& answerFile = {}) {
    const auto limit = std::chrono::duration_cast<std::chrono::milliseconds>(config_.timeout);
    // The gate is given the same limit as the run itself. If it refuses, nothing has run, and
    // Retry-After tells the client when to try again.
    if (!gate_.Enter(limit)) {
      res.set_header("Retry-After", "5");
      SendError(res, 503, "сервер занят: слишком много расчетов сразу, повторите позже", 1);
      return false;
    }
    // The child runs in the work folder with the time limit and a cap on its output. The gate's
    // place is released right after the run, before its result is judged.
    result = RunCommand(config_.cli, args, folder.Path(), limit, kMaxOutputBytes);
    gate_.Leave();
    if (result.timedOut) {
      SendError(res, 503,
                "расчет не уложился в " + std::to_string(config_.timeout.count()) + " с", 1);
      return false;
    }
    if (result.tooLarge) {
      SendError(res, 500, "расчет выводит больше, чем сервер отдает", 1);
      return false;
    }
    if (result.exitCode < 0) {
      SendError(res, 500, "расчет прервался", 1);
      return false;
    }
    // The tool names the request's files by their place here: only their names are told.
    for (std::size_t at; (at = result.err.find(folder.Path() + "/")) != std::string::npos;)
      result.err.erase(at, folder.Path().size() + 1);
    // A list whose rows fail in part is still answered: the failures are in
    // its error column and in the counts.
    const bool answered =
        answerFile.empty() ? !result.out.empty() : !ReadFile(answerFile).empty();
    // For instance, a batch whose tool exits with 1 but still wrote its CSV or workbook is sent as
    // 200 with X-Rigel-Exit 1. Exit 1 with nothing written becomes 422.
    const bool partList = rowsMayFail && result.exitCode == 1 && answered;
    if (StatusOf(result.exitCode) != 200 && !partList) {
      SendError(res, StatusOf(result.exitCode), ToolLine(result.err), result.exitCode);
      return false;
    }
    res.set_header("X-Rigel-Exit", std::to_string(result.exitCode));
    return true;
  }

  // report, check, design: the command's --json, byte for byte. These
  // write no file and take a millisecond or two, so the tool runs in this
  // process (a process of its own costs some 50 ms of loading), one at a
  // time: it reads the C library's locale, which is the process's.
  void Json(const httplib::Request& req, httplib::Response& res, const std::string& command) {
    RequestArgs r = ArgsFromJson(req.body);
    if (!r.Ok())
      return SendError(res, 400, r.error, kUsageExit);
    // The command and --json go before the client's arguments, so the tool sees, for example,
    // check --json followed by them.
    r.args.insert(r.args.begin(), {command, "--json"});
    const auto limit = std::chrono::duration_cast<std::chrono::milliseconds>(config_.timeout);
    if (!gate_.Enter(limit)) {
      res.set_header("Retry-After", "5");
      return SendError(res, 503, "сервер занят: слишком много расчетов сразу, повторите позже",
                       1);
    }
    std::ostringstream out, err;
    int code;
    {
      // The mutex serialises in-process runs even when the gate lets several requests in at once.
      // The child-process commands are never held by it.
      std::lock_guard lock(inProcess_);
      code = cli::RunCli(r.args, out, err);
    }
    gate_.Leave();
    if (StatusOf(code) != 200)
      return SendError(res, StatusOf(code), ToolLine(err.str()), code);
    res.set_header("X-Rigel-Exit", std::to_string(code));
    res.set_content(out.str(), std::string(kJsonType));
  }

  // The section's drawing as the command writes it (its checks on stderr).
  void Section(const httplib::Request& req, httplib::Response& res) {
    RequestArgs r = ArgsFromJson(req.body);
    if (!r.Ok())
      return SendError(res, 400, r.error, kUsageExit);
    // With --svg -, the SVG goes to stdout, which Run captures and this handler returns as the
    // body.
    r.args.insert(r.args.begin(), {"section", "--svg", "-"});
    WorkFolder folder;
    CommandResult result;
    if (Ready(res, folder) && Run(res, r.args, folder, result))
      res.set_content(result.out, "image/svg+xml");
  }

  // sheet, drawing and diagram: the file, by the "format" key (pdf by
  // default).
  void File(const httplib::Request& req, httplib::Response& res, const FileCommand& file) {
    const std::string command(file.Command);
    // Parsed without exceptions: a body that is not JSON comes back discarded. It is then passed
    // unchanged to ArgsFromJson below, which reports the error.
    nlohmann::json options = nlohmann::json::parse(req.body, nullptr, false);
    std::string ext = "pdf";
    if (options.is_object() && options.contains("format")) {
      if (!options["format"].is_string())
        return SendError(res, 400, "«format» — строка: pdf, png, svg или dxf", kUsageExit);
      ext = options["format"].get<std::string>();
      // format is removed so that the remaining keys become the tool's arguments and the tool
      // never sees it.
      options.erase("format");
    }
    const Formats* format = FormatOf(ext, file.Dxf);
    if (!format)
      return SendError(res, 400,
                       file.Dxf ? "«format» — pdf, png, svg или dxf"
                                : "«format» — pdf, png или svg",
                       kUsageExit);
    RequestArgs r = ArgsFromJson(options.is_discarded() ? req.body : options.dump());
    if (!r.Ok())
      return SendError(res, 400, r.error, kUsageExit);
    WorkFolder folder;
    if (!Ready(res, folder))
      return;
    const std::string plain = std::string(file.Plain) + "." + ext;
    const std::string target = folder.File(plain);
    r.args.insert(r.args.begin(), command);
    // The tool writes into the work folder under the plain name, such as rigel-kzh.dxf. The client
    // gets the shown name through Attach, with the same extension.
    r.args.push_back("--output=" + target);
    CommandResult result;
    if (!Run(res, r.args, folder, result))
      return;
    Attach(res, plain, std::string(file.Shown) + "." + ext);
    res.set_content(ReadFile(target), std::string(format->type));
  }

  // batch: a CSV or workbook upload (multipart "file", or the body itself
  // with the options in the query), answered as CSV or a workbook.
  void Batch(const httplib::Request& req, httplib::Response& res) {
    std::vector<std::pair<std::string, std::string>> fields;
    std::string list;
    if (req.is_multipart_form_data()) {
      for (const auto& [name, file] : req.files) {
        if (name == "file")
          list = file.content;
        else
          fields.emplace_back(name, file.content);
      }
    } else {
      list = req.body;
    }
    for (const auto& [name, value] : req.params)
      fields.emplace_back(name, value);
    std::string answer = "csv";
    // Every format field is removed from the tool's arguments. When there are several, the last
    // one wins, and query parameters come after the multipart fields.
    std::erase_if(fields, [&](const auto& f) {
      if (f.first != "format")
        return false;
      answer = f.second;
      return true;
    });
    if (answer != "csv" && answer != "xlsx")
      return SendError(res, 400, "«format» — csv или xlsx", kUsageExit);
    // An upload starting with PK, the zip signature that xlsx files carry, is taken as a workbook
    // and is not line-counted. Anything else is treated as CSV.
    const bool workbook = list.starts_with("PK");
    if (!workbook) {
      std::size_t rows = 0;
      for (char c : list)
        rows += c == '\n';
      // Counts newline characters, so a list with kMaxBatchRows + 1 newlines still passes, and a
      // last line without a newline is not counted.
      if (rows > kMaxBatchRows + 1)
        return SendError(res, 413, "в списке больше 100000 строк", kUsageExit);
    }
    RequestArgs r = ArgsFromFields(fields);
    if (!r.Ok())
      return SendError(res, 400, r.error, kUsageExit);
    WorkFolder folder;
    if (!Ready(res, folder))
      return;
    const std::string input = folder.File(workbook ? "list.xlsx" : "list.csv");
    if (FILE* f = std::fopen(input.c_str(), "wb")) {
      const bool written = std::fwrite(list.data(), 1, list.size(), f) == list.size();
      // fclose is checked as well as fwrite, because buffered data can fail to be written only
      // when the file is closed.
      if (std::fclose(f) != 0 || !written)
        return SendError(res, 500, "не удалось сохранить список на сервере", 1);
    } else {
      return SendError(res, 500, "не удалось сохранить список на сервере", 1);
    }
    r.args.insert(r.args.begin(), {"batch", input});
    const std::string book = folder.File("rigel-batch.xlsx");
    if (answer == "xlsx")
      r.args.push_back("--xlsx=" + book);
    CommandResult result;
    // For xlsx, Run checks the workbook file rather than stdout to decide whether a run with exit
    // 1 still answered.
    if (!Run(res, r.args, folder, result, true, answer == "xlsx" ? book : std::string()))
      return;
    // The summary the tool writes to stderr is percent-encoded so that a header can carry it as
    // plain ASCII.
    res.set_header("X-Rigel-Summary", PercentEncoded(ToolLine(result.err)));
    if (answer == "xlsx") {
      Attach(res, "rigel-batch.xlsx", "Ригели — результаты.xlsx");
      res.set_content(ReadFile(book),
                      "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
    } else {
      Attach(res, "rigel-batch.csv", "Ригели — результаты.csv");
      res.set_content(result.out, "text/csv; charset=utf-8");
    }
  }

private:
  // Sends the 500 itself, so callers just return when this gives false.
  static bool Ready(httplib::Response& res, const WorkFolder& folder) {
    if (folder.Ok())
      return true;
    SendError(res, 500, "не удалось создать рабочую папку расчета", 1);
    return false;
  }

  ApiConfig config_;
  Gate gate_;
  std::mutex inProcess_;
};

bool OverBodyLimit(const httplib::Request& req, httplib::Response& res) {
  // Batch uploads get the larger limit, and every other route gets the smaller one.
  const std::size_t limit = req.path == "/api/batch" ? kMaxUploadBytes : kMaxBodyBytes;
  if (req.body.size() <= limit)
    return false;
  SendError(res, 413,
            req.path == "/api/batch" ? "список больше 20 МБ" : "тело запроса больше 1 МБ",
            kUsageExit);
  return true;
}

} // namespace

void InstallRoutes(httplib::Server& server, const ApiConfig& config) {
  // Each route's lambda holds a copy of this shared pointer, so the one Api, with its gate and
  // mutex, lives as long as the server's handlers.
  auto api = std::make_shared<Api>(config);
  server.set_default_headers({
      {"Content-Security-Policy",
       "default-src 'self'; script-src 'self'; style-src 'self'; img-src 'self' data: blob:; "
       "connect-src 'self'; frame-ancestors 'none'; base-uri 'none'; form-action 'self'; "
       "object-src 'none'"},
      {"X-Content-Type-Options", "nosniff"},
      {"X-Frame-Options", "DENY"},
      {"Referrer-Policy", "no-referrer"},
      {"Cache-Control", "no-store"},
  });
  // The library's own cap is one MiB above the upload limit, so a body just over a route's limit
  // still reaches OverBodyLimit and gets that route's message. Bodies beyond the cap are refused
  // by the library and answered through the error handler's 413 case.
  server.set_payload_max_length(kMaxUploadBytes + (1u << 20));
  // The read and write timeouts match the calculation deadline.
  server.set_read_timeout(config.timeout);
  server.set_write_timeout(config.timeout);

  server.Get("/", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string(kPageHtml), "text/html; charset=utf-8");
  });
  server.Get("/app.js", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string(kPageScript), "text/javascript; charset=utf-8");
  });
  server.Get("/app.css", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string(kPageStyle), "text/css; charset=utf-8");
  });
  for (const char* command : {"report", "check", "design"})
    server.Post(std::string("/api/") + command,
                [api, command = std::string(command)](const httplib::Request& req,
                                                      httplib::Response& res) {
                  if (!OverBodyLimit(req, res))
                    api->Json(req, res, command);
                });
  server.Post("/api/section", [api](const httplib::Request& req, httplib::Response& res) {
    if (!OverBodyLimit(req, res))
      api->Section(req, res);
  });
  // file refers into the static kFileCommands table, which outlives every request, so capturing it
  // by reference holds.
  for (const FileCommand& file : kFileCommands)
    server.Post("/api/" + std::string(file.Command),
                [api, &file](const httplib::Request& req, httplib::Response& res) {
                  if (!OverBodyLimit(req, res))
                    api->File(req, res, file);
                });
  server.Post("/api/batch", [api](const httplib::Request& req, httplib::Response& res) {
    if (!OverBodyLimit(req, res))
      api->Batch(req, res);
  });

  // Whatever else: a JSON error, never the library's page or a trace.
  server.set_error_handler([](const httplib::Request& req, httplib::Response& res) {
    // A body that is already set means a handler sent its own JSON error, which is kept as it is.
    if (!res.body.empty())
      return;
    switch (res.status) {
    case 404:
      return SendError(res, 404, "нет такого адреса", kUsageExit);
    case 405:
      return SendError(res, 405, "этот адрес принимает другой метод запроса", kUsageExit);
    case 413:
      return SendError(res, 413,
                       req.path == "/api/batch" ? "список больше 20 МБ"
                                                : "тело запроса больше 1 МБ",
                       kUsageExit);
    case 408:
      return SendError(res, 408, "запрос не пришел целиком вовремя", kUsageExit);
    default:
      return SendError(res, res.status, "запрос не разобран", kUsageExit);
    }
  });
  server.set_exception_handler(
      [](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        // Any exception that escapes a handler becomes a plain 500, with nothing of the exception
        // sent to the client.
        SendError(res, 500, "внутренняя ошибка сервера", 1);
      });
}

} // namespace rigel::server
