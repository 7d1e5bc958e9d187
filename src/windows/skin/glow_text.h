#pragma once
// Text with a glow: the glyphs in their colour, nearly opaque, over a soft
// white halo that keeps them readable on any face.

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

class QColor;
class QPainter;

namespace qv::windows::skin {

class GlowText {
 public:
  // Draws `text` laid out in `box` by the Qt::AlignmentFlag / Qt::TextFlag
  // `flags`. The glyphs are clipped to `box`; the halo reaches a few pixels
  // beyond it.
  void Draw(QPainter& painter, const QRect& box, int flags, const QString& text,
            const QFont& font, const QColor& colour);

 private:
  // The halo is blurred pixel by pixel, so the last one made is kept for as
  // long as the text, its font and its box stay the same.
  struct HaloKey {
    QString text;
    QFont font;
    QSize size;
    int flags = 0;
    qreal pixelRatio = 1.0;
    bool operator==(const HaloKey&) const = default;
  };

  HaloKey key_;
  QImage halo_;
};

}  // namespace qv::windows::skin
