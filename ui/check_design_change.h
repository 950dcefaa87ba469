#pragma once

#include <vector>

#include <QWidget>

#include "codecheck/given_section.h"

class QLabel;
class QListWidget;

// Under «Подобрать по СП 63»: what the design changed (old → new), what a
// metre of the answer costs, and the alternatives to pick from; hidden
// until a design is made, cleared when the fields change by hand.
class TCheckDesignChange : public QWidget {
  Q_OBJECT

public:
  explicit TCheckDesignChange(QWidget* parent = nullptr);

  // A labelled section to pick in place of the answer.
  struct Alternative {
    QString Text;
    rigel::codecheck::GivenSection Section;
  };
  void ShowDesign(const rigel::codecheck::GivenSection& before,
                  const rigel::codecheck::GivenSection& after,
                  const std::vector<Alternative>& alternatives, const std::string& separator);
  void Clear();

  QLabel* Change() const { return change_; }
  QLabel* Cost() const { return cost_; }
  QListWidget* Alternatives() const { return list_; }

signals:
  void Picked(const rigel::codecheck::GivenSection& section);

private:
  QLabel* change_;
  QLabel* cost_;
  QListWidget* list_;
  std::vector<Alternative> alternatives_;
};
