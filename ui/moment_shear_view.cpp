/*
 * A section view that draws the M and Q diagrams from a check's figures, and a helper that puts a
 * section widget and a new diagrams view on two tabs where the section stood in a splitter.
 */
#include "ui/moment_shear_view.h"

#include <QSplitter>
#include <QTabWidget>

#include "diagrams/diagram_drawing.h"

TMomentShearView::TMomentShearView(QWidget* parent) : TSectionView(parent) {
  setObjectName(QStringLiteral("pbMomentShear"));
  setAccessibleName(QStringLiteral("Эпюры M и Q"));
  SetHint(QStringLiteral("Эпюры появятся, когда сечение будет проверено"));
}

void TMomentShearView::SetCheck(const rigel::codecheck::CheckFigures& figures,
                                const std::string& separator) {
  SetDrawing(rigel::diagrams::DrawDiagrams(rigel::diagrams::DiagramsOf(figures), separator));
}

TMomentShearView* AddMomentShearTab(QSplitter& splitter, QWidget& section) {
  const int at = splitter.indexOf(&section);
  auto* tabs = new QTabWidget;
  tabs->setObjectName(QStringLiteral("tabCheckDrawings"));
  tabs->setAccessibleName(QStringLiteral("Чертеж сечения и эпюры M и Q"));
  auto* view = new TMomentShearView;
  // The splitter slot is swapped while the section still sits there; addTab then reparents the
  // section into the tabs, and the tabs take the view as their child.
  splitter.replaceWidget(at, tabs);
  tabs->addTab(&section, QStringLiteral("Сечение"));
  tabs->addTab(view, QStringLiteral("Эпюры M и Q"));
  return view;
}
