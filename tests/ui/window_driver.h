#pragma once

// Drives the window from outside, as a user would: finds the controls by
// their object names, types with the keyboard, clicks with the mouse and
// reads what the window shows.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTest>

#include <memory>

#include "ui/main_window.h"

class TWindowDriver {
public:
  explicit TWindowDriver(const QString& separator = QStringLiteral(","))
      : window_(std::make_unique<TMain>(separator)) {
    window_->ShowMessage = [this](const QString& text) { Messages << text; };
    window_->show();
    Exposed = QTest::qWaitForWindowExposed(window_.get());
  }

  TMain& Window() { return *window_; }
  template <class T> T* Child(const char* name) {
    return window_->findChild<T*>(QString::fromLatin1(name));
  }

  QLineEdit* Field(const char* spinName) {
    return Child<QWidget>(spinName)->findChild<QLineEdit*>();
  }
  QComboBox* Grade() { return Child<QComboBox>("cbMB_rig"); }
  QPushButton* Button() { return Child<QPushButton>("btEnterNr_Rigel"); }
  QString Kgs() { return Child<QLabel>("lbKGS")->text(); }
  QStringList Report() { return Child<QPlainTextEdit>("Memo1")->toPlainText().split('\n'); }

  // Key presses for each character; ones with no key of their own (Cyrillic)
  // arrive as the text of an unnamed key, as an input method delivers them.
  static void Type(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
      if (c.unicode() < 128)
        QTest::keyClick(widget, char(c.unicode()));
      else
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
  }

  // Selects all of a field's text and types over it (nothing typed clears it).
  static void TypeInto(QLineEdit* edit, const QString& text) {
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    Type(edit, text);
  }
  void TypeLength(const QString& text) { TypeInto(Field("L_rig"), text); }
  void TypeLoad(const QString& text) { TypeInto(Field("N_rig"), text); }
  void TypeGrade(const QString& text) { TypeInto(Grade()->lineEdit(), text); }

  // Opens the grade list and clicks the item.
  void PickGrade(int index) {
    QComboBox* combo = Grade();
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    if (!QTest::qWaitForWindowExposed(view->window()))
      return;
    const QRect item = view->visualRect(view->model()->index(index, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
    QApplication::processEvents();
  }

  void ClickRows(bool two) {
    QTest::mouseClick(Child<QRadioButton>(two ? "rbTwo_row" : "rbOne_row"), Qt::LeftButton);
  }
  void Calculate() { QTest::mouseClick(Button(), Qt::LeftButton); }

  QStringList Messages;
  bool Exposed = false;

private:
  std::unique_ptr<TMain> window_;
};
