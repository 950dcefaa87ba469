/*
 * Registers the program's built-in Qt resources once, and loads a JPEG resource into a pixmap
 * through the project's decoder.
 */
#include "ui/diagrams.h"

#include <cstdint>
#include <span>

#include <QByteArray>
#include <QFile>
#include <QImage>

#include "jpeg/jpeg_decoder.h"

// Q_INIT_RESOURCE declares a function, so it must be used outside a namespace.
static void InitRigelResources() { Q_INIT_RESOURCE(resources); }

namespace rigel::ui {

void InitResources() {
  // A function-local static runs the registration once, on the first call only.
  static const bool done = (InitRigelResources(), true);
  (void)done;
}

QPixmap LoadDiagram(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  const QByteArray bytes = file.readAll();
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
  const DecodeResult decoded =
      DecodeJpeg(std::span<const std::uint8_t>(data, static_cast<std::size_t>(bytes.size())));
  if (!decoded.Image)
    return {};
  const DecodedImage& image = *decoded.Image;
  // Three bytes per pixel, so each row is Width * 3 bytes long.
  const QImage view(image.Rgb.data(), image.Width, image.Height, image.Width * 3,
                    QImage::Format_RGB888);
  // The copy owns its pixels; the view only wraps the decoder's buffer, which is freed on return.
  return QPixmap::fromImage(view.copy());
}

} // namespace rigel::ui
