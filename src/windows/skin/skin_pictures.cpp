/*
 * Decodes the built-in PNG data and draws it. The band icon is decoded and scaled to 16 x 16 once,
 * on first use. All four button faces are decoded together on the first DrawButtonFace call. A
 * face is drawn as nine pieces: picture and target are each split into rim, middle and rim along
 * both axes, and each source piece is stretched onto its matching target piece.
 */
#include "windows/skin/skin_pictures.h"

#include <QByteArray>
#include <QPainter>
#include <QRect>

#include <array>

#include "embedded/kButtonDisabledPng.h"
#include "embedded/kButtonNormalPng.h"
#include "embedded/kButtonOverPng.h"
#include "embedded/kButtonPressedPng.h"
#include "embedded/kWindowIconPng.h"
#include "windows/skin/skin_look.h"

namespace qv::windows::skin {
namespace {

// A face's frame and the pixel inside it stay as drawn; the rest stretches.
constexpr int kFaceRim = 2;

QImage Decode(std::span<const unsigned char> png) {
  // fromRawData does not copy, so the bytes are read in place; the decoded QImage holds its own
  // pixels.
  return QImage::fromData(QByteArray::fromRawData(reinterpret_cast<const char*>(png.data()),
                                                  static_cast<qsizetype>(png.size())));
}

// The three spans of a length: rim, middle, rim.
std::array<std::pair<int, int>, 3> Spans(int start, int length, int rim) {
  // For a picture 45 wide with a rim of 2 this gives (0, 2), (2, 41) and (43, 2).
  return {{{start, rim}, {start + rim, length - 2 * rim}, {start + length - rim, rim}}};
}

}  // namespace

std::span<const unsigned char> IconPng() { return kWindowIconPng; }

const QImage& BandIcon() {
  static const QImage icon = Decode(IconPng()).scaled(kIconSize, kIconSize, Qt::IgnoreAspectRatio,
                                                      Qt::SmoothTransformation);
  return icon;
}

void DrawButtonFace(QPainter& painter, const QRect& target, ButtonFace face) {
  static const std::array<QImage, 4> faces = {
      Decode(kButtonNormalPng), Decode(kButtonOverPng), Decode(kButtonPressedPng),
      Decode(kButtonDisabledPng)};
  // The index follows the enum order, which the array's order matches.
  const QImage& picture = faces[static_cast<std::size_t>(face)];
  // The target rim shrinks for a button under 4 pixels across, so the rims never overlap. A button
  // 3 wide gets rims of 1 and a middle of 1.
  const int rimX = std::min(kFaceRim, target.width() / 2);
  const int rimY = std::min(kFaceRim, target.height() / 2);
  const auto sourceColumns = Spans(0, picture.width(), kFaceRim);
  const auto sourceRows = Spans(0, picture.height(), kFaceRim);
  const auto targetColumns = Spans(target.x(), target.width(), rimX);
  const auto targetRows = Spans(target.y(), target.height(), rimY);
  for (std::size_t row = 0; row < 3; ++row) {
    for (std::size_t column = 0; column < 3; ++column) {
      const QRect to(targetColumns[column].first, targetRows[row].first,
                     targetColumns[column].second, targetRows[row].second);
      // Empty pieces, such as the middle of a button 2 wide, are skipped.
      if (to.isEmpty()) continue;
      painter.drawImage(to, picture,
                        QRect(sourceColumns[column].first, sourceRows[row].first,
                              sourceColumns[column].second, sourceRows[row].second));
    }
  }
}

}  // namespace qv::windows::skin
