#pragma once

class QWidget;

namespace rigel::ui {

// Gives each control of the main window a Russian accessible name and
// description. A name contains what the control shows (WCAG 2.5.3, label in
// name), so a user of voice control can say it: a control with a caption or
// a value is named by it, a field by its label ("Длина балки в
// сантиметрах, от 120 до 1200"), and the description adds the rest.
// Nothing visible changes.
void NameControls(QWidget* window);

} // namespace rigel::ui
