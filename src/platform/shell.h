#pragma once
// Opening a web address in the desktop's default handler.

#include <string_view>

namespace qv::platform {

// Hands an absolute http:// or https:// address (GBK text) to the desktop's
// opener, `xdg-open`, started directly with the address as its one argument
// and not waited for. Anything else is ignored. True when the opener started.
bool ShellOpenWebAddress(std::string_view gbkAddress);

}  // namespace qv::platform
