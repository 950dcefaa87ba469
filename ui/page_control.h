#pragma once

#include <QTabWidget>

// The tabbed page control. Its pages get the classic metrics whatever the
// style: 4 pixels in from the sides and the bottom, 25 below the top, so a
// 506 x 445 control holds 498 x 416 pages, the size the pages' controls
// were laid out for.
class TPageControl : public QTabWidget {
  Q_OBJECT

public:
  explicit TPageControl(QWidget* parent = nullptr);

  static constexpr int kSideMargin = 4;
  static constexpr int kTopMargin = 25;
  static constexpr int kTabHeight = 23; // the tab row, overlapping the pages' frame
};
