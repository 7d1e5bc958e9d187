#include "restart/restart_script.h"

#include "text/encoding.h"
#include "text/text_ops.h"

namespace qv::restart {

std::int32_t EffectiveDelay(std::optional<std::int32_t> delaySeconds) noexcept {
  return delaySeconds && *delaySeconds >= 1 ? *delaySeconds : 2;
}

std::optional<std::string> MakeRestartScript(std::string_view gbkStartName,
                                             std::int32_t delaySeconds) {
  // None of these is ever the second byte of a GBK character.
  if (gbkStartName.find_first_of("\"\r\n%") != std::string_view::npos) return std::nullopt;
  static const std::string kTemplate = text::Gbk(
      "@echo off \r\n"
      "@ping 127.0.0.1 -n 秒数 >nul\r\n"
      "start \"\" \"<文件名>\"\r\n"
      "del Restart.bat");
  static const std::string kNamePlaceholder = text::Gbk("<文件名>");
  static const std::string kDelayPlaceholder = text::Gbk("秒数");
  // The name goes in first, so a name that holds the delay's placeholder
  // keeps it: the ping line comes first and takes the delay.
  const std::string withName = text::ReplaceText(kTemplate, kNamePlaceholder, gbkStartName, 1, 1);
  return text::ReplaceText(withName, kDelayPlaceholder, text::NumberToText(delaySeconds), 1, 1);
}

}  // namespace qv::restart
