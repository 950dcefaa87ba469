#include "ui/spin_edit.h"

#include <algorithm>
#include <limits>

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QValidator>

#include "engine/spin_text.h"

// Refuses any edit that would put a character outside the allowed set into
// the field; a paste holding letters is refused whole. The text is never
// fixed up, so an empty or half-typed number stays as it is.
class TSpinCharFilter : public QValidator {
public:
  using QValidator::QValidator;

  void SetSeparator(const QString& separator) { separator_ = separator; }

  State validate(QString& input, int&) const override {
    for (const QChar c : input) {
      const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
      if (!digit && c != QLatin1Char('+') && c != QLatin1Char('-') && !separator_.contains(c))
        return Invalid;
    }
    return Acceptable;
  }

private:
  QString separator_ = QStringLiteral(",");
};

namespace {

constexpr int kButtonWidth = 15; // the arrow strip inside the field's right border

QToolButton* MakeArrow(QWidget* parent, Qt::ArrowType arrow) {
  auto* button = new QToolButton(parent);
  button->setArrowType(arrow);
  button->setAutoRepeat(true);
  button->setFocusPolicy(Qt::NoFocus);
  button->setIconSize(QSize(6, 6));
  return button;
}

} // namespace

TSpinEdit::TSpinEdit(QWidget* parent)
    : QWidget(parent), edit_(new QLineEdit(this)), up_(MakeArrow(this, Qt::UpArrow)),
      down_(MakeArrow(this, Qt::DownArrow)), filter_(new TSpinCharFilter(this)) {
  edit_->setObjectName(QStringLiteral("edit"));
  up_->setObjectName(QStringLiteral("up"));
  down_->setObjectName(QStringLiteral("down"));
  edit_->setValidator(filter_);
  edit_->setTextMargins(0, 0, kButtonWidth, 0);
  edit_->installEventFilter(this);
  setFocusProxy(edit_);
  setFocusPolicy(Qt::StrongFocus);
  connect(edit_, &QLineEdit::textChanged, this, &TSpinEdit::Changed);
  connect(up_, &QToolButton::clicked, this, [this] { StepBy(1); });
  connect(down_, &QToolButton::clicked, this, [this] { StepBy(-1); });
}

QString TSpinEdit::Text() const { return edit_->text(); }

void TSpinEdit::SetText(const QString& text) { edit_->setText(text); }

std::int32_t TSpinEdit::Value() const {
  return rigel::ReadSpinInt(edit_->text().toStdString()).value_or(0);
}

void TSpinEdit::setValue(int value) { edit_->setText(QString::number(value)); }

void TSpinEdit::SetDecimalSeparator(const QString& separator) {
  separator_ = separator;
  filter_->SetSeparator(separator);
}

QSize TSpinEdit::sizeHint() const { return edit_->sizeHint(); }

void TSpinEdit::StepBy(int delta) {
  // Held at the 32-bit ends: an up arrow must never turn the value negative.
  const std::int64_t next = static_cast<std::int64_t>(Value()) + delta;
  setValue(
      static_cast<int>(std::clamp<std::int64_t>(next, std::numeric_limits<std::int32_t>::min(),
                                                std::numeric_limits<std::int32_t>::max())));
}

void TSpinEdit::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  edit_->setGeometry(rect());
  // The arrows sit inside the field's 2-pixel frame, one above the other.
  const int frame = 2;
  const int inner = height() - 2 * frame;
  const int upHeight = (inner + 1) / 2;
  const int left = width() - frame - kButtonWidth;
  up_->setGeometry(left, frame, kButtonWidth, upHeight);
  down_->setGeometry(left, frame + upHeight, kButtonWidth, inner - upHeight);
  up_->raise();
  down_->raise();
}

bool TSpinEdit::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edit_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
      StepBy(key->key() == Qt::Key_Up ? 1 : -1);
      return true;
    }
    // Where the separator is not a point, the point key (main or keypad) types
    // it: a point the field refused would silently make 12.5 into 125.
    if (key->text() == QLatin1String(".") && separator_ != QLatin1String(".")) {
      edit_->insert(separator_);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}
