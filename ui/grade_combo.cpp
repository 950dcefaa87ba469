#include "ui/grade_combo.h"

#include <QLineEdit>
#include <QValidator>

namespace {

// Never "acceptable": the line edit then never reports the text as finished
// (on Enter or on focus loss), which is what would make QComboBox look the
// text up among the items and select the match. Nothing is refused or fixed.
class TFreeText : public QValidator {
public:
  using QValidator::QValidator;
  State validate(QString&, int&) const override { return Intermediate; }
};

} // namespace

TGradeCombo::TGradeCombo(QWidget* parent) : QComboBox(parent) {
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  setCompleter(nullptr);
  lineEdit()->setValidator(new TFreeText(this));
  connect(lineEdit(), &QLineEdit::textEdited, this, &TGradeCombo::OnTextEdited);
}

void TGradeCombo::setText(const QString& text) {
  setCurrentIndex(-1);
  setEditText(text);
}

void TGradeCombo::OnTextEdited(const QString& text) {
  if (currentIndex() < 0)
    return;
  // Dropping the selection clears the field; put back what was typed.
  const int cursor = lineEdit()->cursorPosition();
  setCurrentIndex(-1);
  lineEdit()->setText(text);
  lineEdit()->setCursorPosition(cursor);
}
