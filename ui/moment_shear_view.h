#pragma once

#include <string>

#include "codecheck/check.h"
#include "ui/section_view.h"

// The diagrams of M and Q of the checked section beside its drawing: the
// core's drawing of them, fitted to the pane as the section tab fits its
// drawing; a hint until a section is checked.
class TMomentShearView : public TSectionView {
  Q_OBJECT

public:
  explicit TMomentShearView(QWidget* parent = nullptr);

  void SetCheck(const rigel::codecheck::CheckFigures& figures, const std::string& separator);
};

class QSplitter;

// Puts the section's drawing and the diagrams on two tabs, «Сечение» and
// «Эпюры M и Q», in the drawing's place in the splitter; the diagrams' view.
TMomentShearView* AddMomentShearTab(QSplitter& splitter, QWidget& section);
