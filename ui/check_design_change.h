#pragma once

#include <string>
#include <vector>

#include <QWidget>

#include "codecheck/design.h"
#include "codecheck/given_section.h"

class QLabel;
class QTableWidget;

// Under «Подобрать по СП 63»: what the design changed (old → new), what a
// metre of the section chosen costs, and the alternatives to choose from, the
// answer marked; hidden until a design is made, cleared when the fields
// change by hand. Choosing an alternative tells the window to take it.
class TCheckDesignChange : public QWidget {
  Q_OBJECT

public:
  explicit TCheckDesignChange(QWidget* parent = nullptr);

  // before: the section the fields held; alternatives: the answer first.
  void ShowDesign(const rigel::codecheck::GivenSection& before,
                  const std::vector<rigel::codecheck::DesignAlternative>& alternatives,
                  const std::string& separator);
  void Clear();

  QLabel* Change() const { return change_; }
  QLabel* Cost() const { return cost_; }
  QTableWidget* Alternatives() const { return table_; }

signals:
  void Picked(const rigel::codecheck::GivenSection& section);

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void ShowChosen(std::size_t i);
  void FitLines();

  QLabel* change_;
  QLabel* cost_;
  QTableWidget* table_;
  rigel::codecheck::GivenSection before_;
  std::vector<rigel::codecheck::DesignAlternative> alternatives_;
  std::string separator_;
};
