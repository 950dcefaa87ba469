/*
 * Loads the tab images from Qt resources once, at construction, and hands them out by index.
 */
#include "ui/image_list.h"

#include <QFile>

TImageList::TImageList() {
  for (int i = 0; i < kCount; ++i) {
    // Index 3, for example, reads ":/tabs/tab3.png"; a missing file leaves that slot an empty
    // icon.
    const QString path = QStringLiteral(":/tabs/tab%1.png").arg(i);
    if (QFile::exists(path))
      icons_[static_cast<std::size_t>(i)] = QIcon(path);
  }
}

QIcon TImageList::Icon(int index) const {
  if (index < 0 || index >= kCount)
    return {};
  return icons_[static_cast<std::size_t>(index)];
}
