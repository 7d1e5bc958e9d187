/*
 * Decodes the PNG bytes and, only when decoding succeeds, installs the picture as the
 * application-wide window icon.
 */
#include "runtime/program_icon.h"

#include <QApplication>
#include <QByteArray>
#include <QIcon>
#include <QPixmap>

namespace qv::runtime {

void SetProgramIcon(std::span<const unsigned char> png) {
  QPixmap picture;
  if (!picture.loadFromData(reinterpret_cast<const uchar*>(png.data()),
                            static_cast<uint>(png.size()), "PNG")) {
    // Bytes that do not decode leave the earlier icon in place.
    return;
  }
  QApplication::setWindowIcon(QIcon(picture));
}

}  // namespace qv::runtime
