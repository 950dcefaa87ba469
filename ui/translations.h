#pragma once

#include <QLocale>

namespace rigel::ui {

// Qt's own texts (context menus, standard dialogs and their buttons) in the
// locale's language, from the translations Debian ships with Qt. Replaces the
// one installed before; an English locale, or one Qt has no translation for,
// keeps Qt's built-in English. True when a translation was installed.
bool InstallQtTranslation(const QLocale& locale);

} // namespace rigel::ui
