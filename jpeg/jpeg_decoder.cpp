#include "jpeg/jpeg_decoder.h"

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE and size_t declared first
#include <cstring>

#include <jpeglib.h>

namespace rigel {
namespace {

// A crafted progressive file can ask for thousands of scans, each a full pass
// over the coefficients; no real picture needs this many.
constexpr int kMaxScans = 500;

// Everything libjpeg touches lives here: trivially destructible, so a longjmp
// out of libjpeg skips no destructor.
struct Session {
  jpeg_decompress_struct Info;
  jpeg_error_mgr Errors;
  jpeg_progress_mgr Progress;
  std::jmp_buf Jump;
  char Message[JMSG_LENGTH_MAX];
  bool Created;
};

Session* SessionOf(j_common_ptr info) {
  // Errors is not the first member, so go through the client pointer.
  return static_cast<Session*>(info->client_data);
}

[[noreturn]] void OnErrorExit(j_common_ptr info) {
  Session* session = SessionOf(info);
  (*info->err->format_message)(info, session->Message);
  std::longjmp(session->Jump, 1);
}

// Warnings (level -1) mean corrupt data that libjpeg would paper over, a
// truncated file padded with grey for one: show nothing rather than that.
// Trace messages (level >= 0) are dropped.
void OnEmitMessage(j_common_ptr info, int level) {
  if (level < 0)
    OnErrorExit(info);
}

void OnOutputMessage(j_common_ptr) {}

void OnProgress(j_common_ptr info) {
  if (!info->is_decompressor)
    return;
  const auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
  if (decompress->input_scan_number > kMaxScans) {
    Session* session = SessionOf(info);
    std::snprintf(session->Message, sizeof session->Message, "More than %d scans", kMaxScans);
    std::longjmp(session->Jump, 1);
  }
}

void Begin(Session& session) {
  std::memset(&session, 0, sizeof session);
  session.Info.err = jpeg_std_error(&session.Errors);
  // Set before jpeg_create_decompress, which keeps it and can already fail.
  session.Info.client_data = &session;
  session.Errors.error_exit = OnErrorExit;
  session.Errors.emit_message = OnEmitMessage;
  session.Errors.output_message = OnOutputMessage;
  session.Progress.progress_monitor = OnProgress;
}

// The two functions below hold the setjmp points, so they keep to trivial
// locals; the output buffer is allocated by the caller in between.

bool ReadHeader(Session& session, const unsigned char* data, unsigned long size) {
  if (setjmp(session.Jump) != 0)
    return false;
  jpeg_create_decompress(&session.Info);
  session.Created = true;
  // jpeg_create_decompress clears everything but err and client_data.
  session.Info.progress = &session.Progress;
  jpeg_mem_src(&session.Info, data, size);
  jpeg_read_header(&session.Info, TRUE);
  session.Info.out_color_space = JCS_RGB;
  jpeg_calc_output_dimensions(&session.Info);
  return true;
}

bool ReadPixels(Session& session, std::uint8_t* rgb, std::size_t stride) {
  if (setjmp(session.Jump) != 0)
    return false;
  jpeg_start_decompress(&session.Info);
  while (session.Info.output_scanline < session.Info.output_height) {
    JSAMPROW row = rgb + stride * session.Info.output_scanline;
    jpeg_read_scanlines(&session.Info, &row, 1);
  }
  jpeg_finish_decompress(&session.Info);
  return true;
}

DecodeResult Fail(std::string error) { return DecodeResult{std::nullopt, std::move(error)}; }

} // namespace

DecodeResult DecodeJpeg(std::span<const std::uint8_t> bytes) {
  if (bytes.empty())
    return Fail("Empty input");
  // jpeg_mem_src takes an unsigned long length.
  if (bytes.size() > static_cast<unsigned long>(-1))
    return Fail("Input too large");

  Session session;
  Begin(session);
  struct Destroy {
    Session& S;
    ~Destroy() {
      if (S.Created)
        jpeg_destroy_decompress(&S.Info);
    }
  } destroy{session};

  if (!ReadHeader(session, bytes.data(), static_cast<unsigned long>(bytes.size())))
    return Fail(session.Message);

  const JDIMENSION width = session.Info.output_width;
  const JDIMENSION height = session.Info.output_height;
  if (width == 0 || height == 0)
    return Fail("Empty image");
  if (width > static_cast<JDIMENSION>(kJpegMaxSidePx) ||
      height > static_cast<JDIMENSION>(kJpegMaxSidePx))
    return Fail("Image larger than " + std::to_string(kJpegMaxSidePx) + " pixels a side");
  if (session.Info.output_components != 3)
    return Fail("Not convertible to RGB");
  const std::size_t stride = std::size_t{width} * 3;
  if (stride * height > kJpegMaxRgbBytes)
    return Fail("Image needs more than " + std::to_string(kJpegMaxRgbBytes >> 20) + " MiB");

  DecodedImage image;
  image.Width = static_cast<int>(width);
  image.Height = static_cast<int>(height);
  image.Rgb.resize(stride * height);
  if (!ReadPixels(session, image.Rgb.data(), stride))
    return Fail(session.Message);
  return DecodeResult{std::move(image), {}};
}

} // namespace rigel
