#pragma once

#include <array>

#include <QIcon>

// The page control's five 16 x 16 tab images, by index.
class TImageList {
public:
  static constexpr int kCount = 5;

  TImageList();

  // An empty icon for an index outside the list or an image not built in.
  QIcon Icon(int index) const;

private:
  std::array<QIcon, kCount> icons_;
};
