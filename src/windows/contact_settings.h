#pragma once
// The author's contact details and link, which the about window shows and
// opens. They are settings of the build (CMake cache variables QV_AUTHOR_NAME,
// QV_AUTHOR_QQ, QV_AUTHOR_EMAIL, QV_CONTACT_LINK), empty unless given.

#include <string_view>

namespace qv::windows {

// Texts in UTF-8, as configured.
struct ContactSettings {
  std::string_view authorName{};
  std::string_view messengerNumber{};
  std::string_view emailAddress{};
  std::string_view contactLink{};
};

// The settings this program was built with.
const ContactSettings& ConfiguredContactSettings();

}  // namespace qv::windows
