/*
 * Gives the class files' section and key names as GBK texts. Each is converted on first use and
 * then returned as the same static string.
 */
#include "roster/keys.h"

#include "text/encoding.h"

namespace qv::roster {

const std::string& ProgramSection() {
  static const std::string name = text::Gbk("程序配置");
  return name;
}

const std::string& ClassNamesKey() {
  static const std::string name = text::Gbk("班级名");
  return name;
}

const std::string& ClassSizeKey() {
  static const std::string name = text::Gbk("班级人数");
  return name;
}

const std::string& StudentSection() {
  static const std::string name = text::Gbk("学号数据");
  return name;
}

}  // namespace qv::roster
