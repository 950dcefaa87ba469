#pragma once

class QWidget;
class QDialog;

namespace rigel::ui {

// The engineer's window's own help page (F1): its fields, the loads, what
// the verdict covers and what it does not, the shortcuts; one page, kept
// open beside the window. Returns it, for tests.
QDialog* ShowCheckHelp(QWidget* window);

} // namespace rigel::ui
