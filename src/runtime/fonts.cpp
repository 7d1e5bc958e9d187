/*
 * Registers the face substitutions and the application font at start, and turns a font record into
 * a QFont.
 */
#include "runtime/fonts.h"

#include <QApplication>

#include "runtime/gbk_qstring.h"

namespace qv::runtime {

void InstallFonts() {
  QFont::insertSubstitution(QStringLiteral("微软雅黑"), QStringLiteral("WenQuanYi Micro Hei"));
  QFont::insertSubstitution(QStringLiteral("宋体"), QStringLiteral("AR PL UMing CN"));
  // This is set after the substitutions, so the application font's face is matched through them.
  QApplication::setFont(MakeFont(Font{.face = "宋体", .pixelHeight = 12}));
}

QFont MakeFont(const Font& font) {
  QFont made(Utf8ToQString(font.face));
  // A height of zero or less leaves the face's default size.
  if (font.pixelHeight > 0) made.setPixelSize(font.pixelHeight);
  // Qt's weights use the same 100..900 scale as a Windows font record.
  made.setWeight(static_cast<QFont::Weight>(font.weight));
  made.setItalic(font.italic);
  made.setUnderline(font.underline);
  made.setStrikeOut(font.strikeOut);
  return made;
}

}  // namespace qv::runtime
