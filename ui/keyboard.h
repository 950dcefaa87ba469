#pragma once

class QAbstractButton;

namespace rigel::ui {

// Enter and the keypad's Enter press the focused button, as Space does: the
// layout comes from a platform where they both do.
void ClickOnEnter(QAbstractButton* button);

} // namespace rigel::ui
