#pragma once
// The measures and colours of the window skin and the skinned button.

#include <QColor>

#include "runtime/layout.h"

namespace qv::windows::skin {

// Window skin: a title band across the top, a thin frame of the same blue
// along the other three edges, a white body.
inline constexpr int kBandHeight = 30;
inline constexpr int kFrameWidth = 1;
inline const QColor kSkinBlue{34, 180, 239};
inline const QColor kBodyColour{255, 255, 255};

// The icon and the title in the band, from its left end.
inline constexpr int kIconLeft = 7;
inline constexpr int kIconSize = 16;
inline constexpr int kTitleLeft = kIconLeft + kIconSize + 5;
inline constexpr runtime::Font kTitleFont{.face = "宋体", .pixelHeight = 12};
inline const QColor kTitleColour{0, 0, 0};

// Caption buttons: squares at the right end of the band, white glyphs; a
// white veil under the pointer and a denser one while held, except for close,
// which turns red.
inline constexpr int kCaptionButtonSize = 30;
inline const QColor kGlyphColour{255, 255, 255};
inline const QColor kHoverVeil{255, 255, 255, 38};
inline const QColor kHeldVeil{255, 255, 255, 77};
inline const QColor kCloseHover{212, 64, 39};
inline const QColor kCloseHeld{166, 42, 21};

// Glowing text: glyphs nearly opaque over a soft white halo.
inline constexpr int kGlowTextAlpha = 254;
inline const QColor kGlowHalo{255, 255, 255, 235};

// Skinned button caption.
inline constexpr runtime::Font kButtonCaptionFont{.face = "微软雅黑", .pixelHeight = 20};
inline const QColor kButtonCaptionColour{0, 0, 0};

}  // namespace qv::windows::skin
