#include "ui/page_control.h"

#include <QProxyStyle>
#include <QTabBar>

namespace {

class TPageStyle : public QProxyStyle {
public:
  // Tabs stay the classic height with their 16-pixel icons, so the tab row
  // ends where the pages begin.
  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget) const override {
    QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
    if (type == CT_TabBarTab)
      result.setHeight(TPageControl::kTabHeight);
    return result;
  }

  QRect subElementRect(SubElement element, const QStyleOption* option,
                       const QWidget* widget) const override {
    if (!widget)
      return QProxyStyle::subElementRect(element, option, widget);
    const QRect all = widget->rect();
    const QRect contents = all.adjusted(TPageControl::kSideMargin, TPageControl::kTopMargin,
                                        -TPageControl::kSideMargin, -TPageControl::kSideMargin);
    switch (element) {
    case SE_TabWidgetTabContents:
      return contents;
    case SE_TabWidgetTabPane: // the frame drawn two pixels around the pages
      return contents.adjusted(-2, -2, 2, 2);
    default:
      return QProxyStyle::subElementRect(element, option, widget);
    }
  }
};

} // namespace

TPageControl::TPageControl(QWidget* parent) : QTabWidget(parent) {
  auto* style = new TPageStyle;
  style->setParent(this);
  setStyle(style);
  tabBar()->setStyle(style);
}
