#include "ui/x_display.h"

#include <dlfcn.h>

namespace rigel::ui {

namespace {

// The three libxcb calls, by their C signatures; the library is opened at run
// time, so the window needs no libxcb when it runs on another platform.
struct Xcb {
  void* (*connect)(const char*, int*) = nullptr;
  int (*hasError)(void*) = nullptr;
  void (*disconnect)(void*) = nullptr;
};

std::optional<Xcb> LoadXcb() {
  void* lib = ::dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
  if (lib == nullptr)
    return std::nullopt;
  Xcb xcb;
  xcb.connect = reinterpret_cast<decltype(xcb.connect)>(::dlsym(lib, "xcb_connect"));
  xcb.hasError =
      reinterpret_cast<decltype(xcb.hasError)>(::dlsym(lib, "xcb_connection_has_error"));
  xcb.disconnect = reinterpret_cast<decltype(xcb.disconnect)>(::dlsym(lib, "xcb_disconnect"));
  if (xcb.connect == nullptr || xcb.hasError == nullptr || xcb.disconnect == nullptr) {
    ::dlclose(lib);
    return std::nullopt;
  }
  // Kept open: Qt's xcb plugin loads the same library right after.
  return xcb;
}

} // namespace

std::optional<bool> XDisplayAnswers(const char* name) {
  const std::optional<Xcb> xcb = LoadXcb();
  if (!xcb)
    return std::nullopt;
  // A failed connect still returns an object (in an error state) to free.
  void* connection = xcb->connect(name, nullptr);
  const bool answers = connection != nullptr && xcb->hasError(connection) == 0;
  if (connection != nullptr)
    xcb->disconnect(connection);
  return answers;
}

} // namespace rigel::ui
