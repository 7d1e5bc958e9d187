/*
 * Draws text with a white halo. MakeHalo paints the text in white onto a transparent image padded
 * by the reach on every side and takes its alpha. It thickens that alpha with a maximum filter,
 * softens it with a mean filter, then turns the result into halo-coloured pixels. GlowText::Draw
 * keeps the last halo with the key it was made from and rebuilds it only when the text, font, box
 * size, flags or pixel ratio change. It then draws the halo shifted back by the reach, with the
 * glyphs on top.
 */
#include "windows/skin/glow_text.h"

#include <QColor>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "windows/skin/skin_look.h"

namespace qv::windows::skin {
namespace {

// How far the halo reaches beyond the glyphs, in device-independent pixels.
constexpr int kHaloReach = 3;
constexpr int kHaloSpread = 1;  // the glyphs are first thickened by this much
constexpr int kHaloBlur = 2;    // then blurred with a box of this radius
constexpr int kHaloGain = 2;    // a blurred thin stroke is faint: strengthen it

// The alpha channel of an image, to be filtered line by line.
class AlphaPlane {
 public:
  // Reads each pixel as a 32-bit QRgb, so the image must have 32 bits per pixel, as the ARGB32
  // premultiplied image from MakeHalo does.
  explicit AlphaPlane(const QImage& image)
      : width_(image.width()),
        height_(image.height()),
        values_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {
    for (int y = 0; y < height_; ++y) {
      const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      for (int x = 0; x < width_; ++x) At(x, y) = qAlpha(row[x]);
    }
  }

  int& At(int x, int y) {
    return values_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(x)];
  }

  // Each value becomes the maximum, or the mean, of the 2 * radius + 1 values
  // around it along its row, then along its column.
  enum class Filter { Maximum, Mean };
  // Filtering rows and then columns gives a maximum over a square of side 2 * radius + 1. For the
  // mean it gives a box mean, with integer truncation after each pass.
  void Apply(Filter filter, int radius) {
    for (int y = 0; y < height_; ++y) {
      FilterLine(filter, radius, width_, [&](int i) -> int& { return At(i, y); });
    }
    for (int x = 0; x < width_; ++x) {
      FilterLine(filter, radius, height_, [&](int i) -> int& { return At(x, i); });
    }
  }

 private:
  template <typename Value>
  static void FilterLine(Filter filter, int radius, int length, Value value) {
    // The line is copied first so that each result reads unfiltered neighbours, not ones already
    // replaced.
    std::vector<int> line(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i) line[static_cast<std::size_t>(i)] = value(i);
    for (int i = 0; i < length; ++i) {
      int result = 0;
      // At the ends the window is cut short, yet the mean still divides by the full width, so
      // edges fade. With radius 2, the first value sums three values and divides by 5.
      for (int j = std::max(0, i - radius); j <= std::min(length - 1, i + radius); ++j) {
        const int v = line[static_cast<std::size_t>(j)];
        result = filter == Filter::Maximum ? std::max(result, v) : result + v;
      }
      value(i) = filter == Filter::Maximum ? result : result / (2 * radius + 1);
    }
  }

  int width_;
  int height_;
  std::vector<int> values_;
};

QImage MakeHalo(const QString& text, const QFont& font, QSize boxSize, int flags,
                qreal pixelRatio) {
  const auto scaled = [pixelRatio](int length) {
    // Converts lengths to device pixels. At ratio 1.5 a reach of 3 becomes 5, because std::lround
    // rounds 4.5 away from zero.
    return static_cast<int>(std::lround(length * pixelRatio));
  };
  QImage image(scaled(boxSize.width() + 2 * kHaloReach),
               scaled(boxSize.height() + 2 * kHaloReach), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(pixelRatio);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // The text is laid out with the same flags and box size that Draw uses, shifted by the reach,
    // so the halo lines up with the glyphs.
    painter.drawText(QRect(QPoint(kHaloReach, kHaloReach), boxSize), flags, text);
  }

  AlphaPlane alpha(image);
  alpha.Apply(AlphaPlane::Filter::Maximum, scaled(kHaloSpread));
  alpha.Apply(AlphaPlane::Filter::Mean, scaled(kHaloBlur));

  const QColor halo = kGlowHalo;
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      // Doubling makes blurred strokes visible while capping at 255. Alpha 100 becomes 200, which
      // is then scaled by 235/255 to 184.
      const int strength = std::min(255, alpha.At(x, y) * kHaloGain);
      // The image is in a premultiplied format, so each colour must be premultiplied before it is
      // stored.
      row[x] = qPremultiply(
          qRgba(halo.red(), halo.green(), halo.blue(), strength * halo.alpha() / 255));
    }
  }
  return image;
}

}  // namespace

void GlowText::Draw(QPainter& painter, const QRect& box, int flags, const QString& text,
                    const QFont& font, const QColor& colour) {
  if (text.isEmpty()) return;
  const QPaintDevice* device = painter.device();
  // Without a paint device the ratio is taken as 1.
  HaloKey key{text, font, box.size(), flags, device != nullptr ? device->devicePixelRatioF() : 1.0};
  if (halo_.isNull() || !(key == key_)) {
    halo_ = MakeHalo(text, font, box.size(), flags, key.pixelRatio);
    key_ = std::move(key);
  }
  painter.save();
  // The image carries its device pixel ratio, so it is drawn at logical size, starting the reach
  // above and left of the box.
  painter.drawImage(box.topLeft() - QPoint(kHaloReach, kHaloReach), halo_);
  QColor glyphs = colour;
  glyphs.setAlpha(kGlowTextAlpha);
  painter.setPen(glyphs);
  painter.setFont(font);
  painter.drawText(box, flags, text);
  painter.restore();
}

}  // namespace qv::windows::skin
