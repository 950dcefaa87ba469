/*
 * Lets Return and keypad Enter click a button through an event filter parented to that button, so
 * the filter is deleted with it.
 */
#include "ui/keyboard.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace rigel::ui {

namespace {

class TEnterClicks : public QObject {
public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress)
      return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
      return false;
    auto* button = static_cast<QAbstractButton*>(watched);
    // A held key presses once, not once per repeat.
    if (!key->isAutoRepeat() && button->isEnabled())
      button->click();
    // The key press is swallowed even when it clicks nothing, so the button's own key handling
    // never sees Enter.
    return true;
  }
};

} // namespace

void ClickOnEnter(QAbstractButton* button) {
  button->installEventFilter(new TEnterClicks(button));
}

} // namespace rigel::ui
