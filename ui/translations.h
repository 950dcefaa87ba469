#pragma once

namespace rigel::ui {

// Qt's own texts (context menus, standard dialogs and their buttons) in
// Russian, whatever the system's locale, as the rest of the window: the
// translation Debian ships with Qt (qt6-translations-l10n). Installed once;
// false when it could not be loaded, and Qt's English stays.
bool InstallQtTranslation();

} // namespace rigel::ui
