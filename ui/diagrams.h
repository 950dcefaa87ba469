#pragma once

#include <QPixmap>
#include <QString>

namespace rigel::ui {

// Registers the built-in resources (icons, tab images, diagrams) when the
// program carries them; they live in a static library, so nothing else
// would pull them in.
void InitResources();

// The JPEG resource at path, decoded by our own decoder; a null pixmap when
// the resource is missing or does not decode.
QPixmap LoadDiagram(const QString& path);

} // namespace rigel::ui
