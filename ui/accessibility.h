#pragma once

class QWidget;

namespace rigel::ui {

// Gives each control of the main window a Russian accessible name and
// description that say what it is, so a screen reader announces "Длина
// балки, см, от 120 до 1200" rather than the captions "120=>" and "<=1200".
// Nothing visible changes.
void NameControls(QWidget* window);

} // namespace rigel::ui
