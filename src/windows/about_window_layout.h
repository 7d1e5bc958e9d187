#pragma once
// The about window: the author's contact details in one label and a picture
// button that opens the contact link. Its frame and the title "作者信息" are
// drawn by the window skin.

#include <array>
#include <string>
#include <string_view>

#include "runtime/layout.h"
#include "windows/contact_settings.h"

namespace qv::windows {

inline constexpr std::string_view kContactButton = "按钮1";
inline constexpr std::string_view kDetailsLabel = "标签1";
inline constexpr std::string_view kAboutWindowSkin = "窗口EX1";

// The text of 标签1 (UTF-8): "作者：" name, "QQ：" number and "邮箱：" e-mail
// address, joined by CR LF. Empty when none of the three is set.
std::string AuthorDetailsText(const ContactSettings& settings);

// The about window's stored layout with the details of `settings` in 标签1.
// The layout refers to this object's rows, so it must outlive any
// registration of it.
class AboutWindowTable {
 public:
  explicit AboutWindowTable(const ContactSettings& settings);
  AboutWindowTable(const AboutWindowTable&) = delete;
  AboutWindowTable& operator=(const AboutWindowTable&) = delete;

  const runtime::WindowLayout& Layout() const { return layout_; }

 private:
  std::string details_;
  std::array<runtime::ControlRow, 3> rows_;
  runtime::WindowLayout layout_;
};

// The layout for the configured settings, made on first use and kept for the
// life of the program.
const runtime::WindowLayout& AboutWindowLayout();

}  // namespace qv::windows
