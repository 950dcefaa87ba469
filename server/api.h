#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace httplib {
class Server;
}

namespace rigel::server {

struct ApiConfig {
  std::string cli;                  // the rigel-cli every request runs
  unsigned threads = 1;             // computations at once
  unsigned queue = 8;               // computations waiting beyond them
  std::chrono::seconds timeout{30}; // to arrive, to wait and to compute
};

// Request bodies: options as JSON, and a building's list for the batch.
inline constexpr std::size_t kMaxBodyBytes = 1u << 20;
inline constexpr std::size_t kMaxUploadBytes = 20u << 20;
inline constexpr std::size_t kMaxBatchRows = 100000;
// What a computation may print before it is stopped.
inline constexpr std::size_t kMaxOutputBytes = 256u << 20;

// The page, the API's routes, the limits and the headers every answer carries.
void InstallRoutes(httplib::Server& server, const ApiConfig& config);

} // namespace rigel::server
