// Where a picture goes on a screen of another shape: as large as fits,
// keeping its shape, centred, with bars on the two sides that are left over.
#pragma once

#include <QRect>
#include <QSize>

namespace lumora {

// Nothing is drawn for an empty picture or area.
inline QRect fit_picture(QSize picture, QRect area) {
  if (picture.isEmpty() || area.isEmpty()) return {};
  QSize size = picture.scaled(area.size(), Qt::KeepAspectRatio);
  return QRect(area.x() + (area.width() - size.width()) / 2,
               area.y() + (area.height() - size.height()) / 2, size.width(), size.height());
}

}  // namespace lumora
