#include "windows/contact_settings.h"

#include "contact_settings_values.h"

// Kept alone in its file, so that a test program can link its own definition
// of ConfiguredContactSettings in place of this one.
namespace qv::windows {

const ContactSettings& ConfiguredContactSettings() {
  static constexpr ContactSettings kConfigured{
      .authorName = configured::kAuthorName,
      .messengerNumber = configured::kAuthorQq,
      .emailAddress = configured::kAuthorEmail,
      .contactLink = configured::kContactLink,
  };
  return kConfigured;
}

}  // namespace qv::windows
