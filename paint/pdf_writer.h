#pragma once

// The one way rigel starts a PDF, for the sheets and the drawings alike.
#include <memory>

#include <QPdfWriter>
#include <QString>

class QIODevice;

namespace rigel::paint {

inline constexpr int kPdfDpi = 1200;

// PDF/A-1b (fonts embedded, text extractable) at kPdfDpi, titled, made by
// rigel; each caller sets its pages' layout.
std::unique_ptr<QPdfWriter> MakePdfWriter(QIODevice& out, const QString& documentTitle);

} // namespace rigel::paint
