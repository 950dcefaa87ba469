#pragma once

#include <QComboBox>

// The editable grade list: the field's text is free, and only a pick from
// the list selects an item. Typing never adds an item, never completes to
// one and never selects one, not even when Enter is pressed or focus leaves
// on a text equal to an item; typing after a pick leaves no item selected.
class TGradeCombo : public QComboBox {
  Q_OBJECT
  // The stored layout's start text: shown with no item selected.
  Q_PROPERTY(QString text READ GradeText WRITE setText)

public:
  explicit TGradeCombo(QWidget* parent = nullptr);

  int GradeIndex() const { return currentIndex(); }
  QString GradeText() const { return currentText(); }
  void setText(const QString& text);

private:
  void OnTextEdited(const QString& text);
};
