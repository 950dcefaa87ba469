#pragma once

namespace rigel::ui {

// What the program sets on its QApplication before the first window: names,
// Qt's Russian texts, the fonts.
void SetUpApplication();

} // namespace rigel::ui
