#pragma once

#include <cstdint>

#include <QString>
#include <QWidget>

class QLineEdit;
class QToolButton;

// The integer spin field of the calculation tab: a text field with up and
// down arrows. It keeps whatever the user typed (no range, no correction on
// focus loss); its value is the text read as a 32-bit integer, else 0.
class TSpinEdit : public QWidget {
  Q_OBJECT
  // The stored layout sets the initial value through this property.
  Q_PROPERTY(int value READ Value WRITE setValue NOTIFY Changed)

public:
  explicit TSpinEdit(QWidget* parent = nullptr);

  QString Text() const;
  void SetText(const QString& text);
  std::int32_t Value() const;
  void setValue(int value);

  // Characters other than digits, '+', '-' and this separator are refused;
  // the point key types the separator.
  void SetDecimalSeparator(const QString& separator);

  QLineEdit* Edit() const { return edit_; }
  QToolButton* UpButton() const { return up_; }
  QToolButton* DownButton() const { return down_; }

  QSize sizeHint() const override;

signals:
  // Every change of the text, typed, pasted, stepped or set.
  void Changed();

protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void StepBy(int delta);

  QLineEdit* edit_;
  QToolButton* up_;
  QToolButton* down_;
  class TSpinCharFilter* filter_;
  QString separator_ = QStringLiteral(",");
};
