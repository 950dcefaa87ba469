#pragma once

#include <QString>

namespace rigel::paint {

// The program's two font families, in the window and on the printed sheet
// alike. The window was drawn for "MS Sans Serif" and "Times New Roman",
// which Linux lacks: FreeSans is the Cyrillic sans whose widths come closest
// without overrunning the captions' boxes, and Liberation Serif shares Times
// New Roman's metrics.
inline const QString kSansFamily = QStringLiteral("FreeSans");
inline const QString kSerifFamily = QStringLiteral("Liberation Serif");

// Makes sure both families resolve to their own files rather than to a
// fontconfig substitute: registers the files when the families are not
// already known. Safe to call more than once.
void LoadFonts();

// True when the family resolves to itself (not a substitute).
bool HasFamily(const QString& family);

} // namespace rigel::paint
