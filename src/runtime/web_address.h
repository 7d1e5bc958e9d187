#pragma once
// Opening a web address, as the application-interface library does it.

#include <QWidget>

#include <string_view>

namespace qv::runtime {

// The owner window for the shell's open: the program's top-level window whose
// whole title is "Microsoft Internet Explorer"; nullptr when there is none.
QWidget* WebBrowserOwner();

// Looks up the owner (which this OS does not use) and hands the GBK address to
// the desktop's opener; only an absolute http:// or https:// address is
// opened, anything else is ignored (platform/shell.h). Nothing is reported.
void OpenWebAddress(std::string_view gbkUrl);

}  // namespace qv::runtime
