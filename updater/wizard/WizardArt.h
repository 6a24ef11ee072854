#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace morva::updater {

// The wizard's pictures, drawn rather than shipped.
enum class Notice { Warning, Success, Failure };

QPixmap backgroundPicture(QSize size);
QPixmap logoPicture();
QPixmap noticePicture(Notice kind);
// The small arrow of Anterior (pointing left) or Siguiente (right).
QIcon arrowIcon(bool forward);

}  // namespace morva::updater
