#include "windows/about_window_handlers.h"

#include <optional>
#include <string>

#include "runtime/web_address.h"
#include "text/encoding.h"
#include "windows/contact_settings.h"

namespace qv::windows {

void OnContactButtonClicked() {
  // An empty or non-web link is ignored by the opener, which leaves the
  // button inert. A link that GBK cannot hold cannot be handed on at all.
  if (const std::optional<std::string> link =
          text::Utf8ToGbk(ConfiguredContactSettings().contactLink)) {
    runtime::OpenWebAddress(*link);
  }
}

}  // namespace qv::windows
