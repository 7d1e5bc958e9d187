#pragma once
// The control properties that handlers read and write, addressed by window
// name and control name (both as written in the layouts). A window that is not
// open, a control it does not have, or a property that the control does not
// have is a programming error: a runtime failure.
//
// Texts are GBK. A read gives a new copy, or nullopt when the control holds a
// character that GBK cannot represent (the caller refuses such a text). A
// write takes effect at once; bytes that are no valid GBK are shown as the
// replacement character.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv::runtime {

// The text of a control:
// - label, hyperlink, push button (also a custom button): its caption;
// - edit box: its whole content as typed, a multi-line box's line breaks as CR LF;
// - combo box: the chosen item's text, the empty text when none is chosen.
std::optional<std::string> GetText(std::string_view window, std::string_view control);

// Writes the caption of a label, hyperlink or button, or the content of an
// edit box. A label is repainted when the GUI thread next handles its events.
void SetText(std::string_view window, std::string_view control, std::string_view gbkText);

// Appends an item (it may be empty) to a combo box's list; no item is chosen
// by it.
void AddItem(std::string_view window, std::string_view control, std::string_view gbkItem);

// Gives a control the keyboard focus; before its window is first shown, the
// control gets it when the window is shown.
void SetFocus(std::string_view window, std::string_view control);

// A timer's period in milliseconds: the period last written, 0 when stopped.
std::int32_t GetTimerPeriod(std::string_view window, std::string_view control);

// A negative value writes 0; the value the timer has already changes nothing;
// any other value stops the timer and, when above 0, starts it anew. Each
// tick runs the timer's handler as an event of the GUI thread.
void SetTimerPeriod(std::string_view window, std::string_view control,
                    std::int32_t milliseconds);

}  // namespace qv::runtime
