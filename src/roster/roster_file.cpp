/*
 * Turns a pasted roster into a class file's text, and reads single values back from such a file
 * through the INI reader, using the names from keys.h.
 */
#include "roster/roster_file.h"

#include "platform/profile.h"
#include "roster/keys.h"
#include "text/encoding.h"
#include "text/text_ops.h"

namespace qv::roster {

std::string RosterTextFromPasted(std::string_view pastedRows) {
  // Example: "12<TAB>name" becomes "12=name"; a row with two TABs gets two "=".
  return text::ReplaceText(pastedRows, "\t", "=");
}

std::string ComposeClassFileText(std::string_view sizeText, std::string_view rosterText) {
  static const std::string head = text::Gbk("[程序配置]\r\n班级人数=");
  static const std::string middle = text::Gbk("\r\n第一次运行=false\r\n\r\n[学号数据]\r\n");
  std::string file;
  // Reserving the exact length at once means the four appends need no further allocation.
  file.reserve(head.size() + sizeText.size() + middle.size() + rosterText.size());
  file += head;
  file += sizeText;
  file += middle;
  file += rosterText;
  return file;
}

std::string ReadClassSizeText(std::string_view rosterFilePath) {
  return platform::ReadIniValue(rosterFilePath, ProgramSection(), ClassSizeKey());
}

std::string ReadStudentName(std::string_view rosterFilePath, std::string_view numberText) {
  return platform::ReadIniValue(rosterFilePath, StudentSection(), numberText);
}

}  // namespace qv::roster
