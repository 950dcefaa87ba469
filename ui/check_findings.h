#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QWidget>

#include "codecheck/check.h"
#include "codecheck/section_form.h"

class QLabel;
class QListWidget;

// The findings of the engineer's window: the verdict pinned on top, where
// no scrolling hides it, then every finding and the basis, each wrapped to
// the pane's width and never elided. Ctrl+C copies them as text.
class TCheckFindings : public QWidget {
  Q_OBJECT

public:
  explicit TCheckFindings(QWidget* parent = nullptr);

  // A check, or the fields' errors when there is none; designError heads
  // either when the design by the code found nothing. awaited: what the
  // fields not yet typed in need, told without a mark.
  void Show(const std::optional<rigel::codecheck::SectionCheck>& check,
            const std::vector<rigel::codecheck::FieldError>& errors,
            const std::string& designError,
            const std::vector<rigel::codecheck::FieldError>& awaited = {});

  // What is shown as plain text: with a check, the tool's lines exactly.
  QString PlainText() const;

  QLabel* Verdict() const { return verdict_; }
  QListWidget* List() const { return list_; }

signals:
  void CopyRequested();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void FitItemHeights();

  QLabel* verdict_;
  QListWidget* list_;
  QStringList text_;
};
