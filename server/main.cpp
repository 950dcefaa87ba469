/*
 * Starts the HTTP service. It parses the options, blocks the stop signals, sizes the worker pool,
 * installs the routes, binds, and serves until a stop signal arrives. A dedicated thread waits for
 * SIGINT or SIGTERM with sigwait and calls server.stop. Until then the main thread stays inside
 * listen_after_bind.
 */
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>

#include <CLI/CLI.hpp>
#include <httplib.h>

#include "io/parse_errors.h"
#include "io/russian_help.h"
#include "server/api.h"

namespace {

constexpr const char* kProgram = "rigel-server";
constexpr int kDefaultPort = 8063;

// rigel-cli lies beside the server, installed or built.
std::string ToolBeside() {
  std::error_code ec;
  // /proc/self/exe names the running binary. When it cannot be read, rigel-cli is looked for in
  // the current directory.
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return (ec ? std::filesystem::path(".") : self.parent_path()) / "rigel-cli";
}

} // namespace

int main(int argc, char** argv) {
  CLI::App app("Веб-сервис rigel: страница расчета и API над rigel-cli для браузера.",
               kProgram);
  rigel::io::UseRussianHelp(app);
  app.set_help_flag("-h,--help", "показать эту справку");
  std::string listen = "127.0.0.1";
  int port = kDefaultPort;
  // hardware_concurrency may return 0, so the result is floored at 1.
  unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  int timeout = 30;
  app.add_option("--listen", listen, "адрес, на котором слушать (0.0.0.0 — все)")
      ->type_name("АДРЕС")
      ->capture_default_str();
  app.add_option("--port", port, "порт (0 — любой свободный)")
      ->type_name("N")
      ->check(CLI::Range(0, 65535))
      ->capture_default_str();
  app.add_option("--threads", threads, "расчетов одновременно (по умолчанию по числу ядер)")
      ->type_name("N")
      ->check(CLI::Range(1u, 256u));
  app.add_option("--timeout", timeout, "секунд на прием запроса, ожидание очереди и расчет")
      ->type_name("С")
      ->check(CLI::Range(1, 3600))
      ->capture_default_str();
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return 0;
  } catch (const CLI::ParseError& e) {
    std::cerr << kProgram << ": " << rigel::io::UsageMessage(e) << '\n';
    return 2;
  }

  // The signals that stop the server are taken by one thread; the workers
  // and the computations' children never see them.
  sigset_t stopping;
  sigemptyset(&stopping);
  sigaddset(&stopping, SIGINT);
  sigaddset(&stopping, SIGTERM);
  // This must come before any thread is created, because threads inherit the mask. The HTTP
  // workers and the stopper then all keep these signals blocked, and only sigwait receives them.
  pthread_sigmask(SIG_BLOCK, &stopping, nullptr);
  // If a client closes its connection while an answer is being written, SIGPIPE would end the
  // process. Ignored, the write fails instead.
  std::signal(SIGPIPE, SIG_IGN);

  httplib::Server server;
  rigel::server::ApiConfig config;
  config.cli = ToolBeside();
  config.threads = threads;
  config.queue = 8 * threads;
  config.timeout = std::chrono::seconds(timeout);
  // One worker for every running and every queued computation, plus four spare. For example, 4
  // threads give 4 + 32 + 4 = 40 workers.
  const std::size_t workers = config.threads + config.queue + 4;
  server.new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
  rigel::server::InstallRoutes(server, config);
  // The library listens with a backlog of 5, which drops the connections of
  // a burst of clients: the socket is kept to listen again with the system's.
  int listening = -1;
  // The callback runs on the socket the library creates for listening. SO_REUSEADDR lets a
  // restarted server bind the port while old connections are still closing.
  server.set_socket_options([&listening](int sock) {
    const int yes = 1;
    ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    listening = sock;
  });

  // With port 0 the library picks a port and returns it. bind_to_port reports only success, so the
  // requested port is kept for the message.
  const int bound = port == 0 ? server.bind_to_any_port(listen)
                              : (server.bind_to_port(listen, port) ? port : -1);
  if (bound < 0) {
    std::cerr << kProgram << ": не удалось слушать " << listen << ':' << port
              << " (адрес занят или недоступен)\n";
    return 1;
  }
  // Calling listen again on a socket that is already listening only raises its backlog.
  if (listening >= 0)
    ::listen(listening, SOMAXCONN);
  // IPv6 addresses contain colons, so they are bracketed to keep the printed URL well formed.
  const std::string shown = listen.find(':') != std::string::npos ? "[" + listen + "]" : listen;
  std::cerr << kProgram << ": слушает http://" << shown << ':' << bound
            << "/ (расчетов сразу: " << threads << ")" << std::endl;

  std::thread stopper([&] {
    int signal = 0;
    sigwait(&stopping, &signal);
    server.stop();
  });
  // Returns once stopped, after the requests in flight are answered.
  server.listen_after_bind();
  // However the run ended, the stopper is sent a signal it waits for. If it is still in sigwait
  // this wakes it, so join cannot block.
  if (stopper.joinable()) {
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
  }
  return 0;
}
