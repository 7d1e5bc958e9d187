#pragma once
// The skin's pictures, built into the program as PNG data.

#include <QImage>

#include <span>

class QPainter;
class QRect;

namespace qv::windows::skin {

// The icon picture: a round cartoon face on a transparent surround. It is also
// the program's own icon.
std::span<const unsigned char> IconPng();

// The icon as drawn in the title band, 16 x 16.
const QImage& BandIcon();

// The faces of the skinned button: 45 x 25, translucent, fitted to a button
// of any size by stretching their middles while their rims keep their width.
enum class ButtonFace { Normal, PointerOver, Pressed, Disabled };
void DrawButtonFace(QPainter& painter, const QRect& target, ButtonFace face);

}  // namespace qv::windows::skin
