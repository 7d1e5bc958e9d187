#pragma once
// The top-level widget of a window built from a stored layout (internal to the
// runtime). It keeps the window's name, knows whether it is still being built
// or already closing, and keeps the list of the program's open windows.

#include <QWidget>

#include <string>
#include <string_view>
#include <vector>

#include "runtime/layout.h"

namespace qv::runtime {

class Window final : public QWidget {
 public:
  // An empty, hidden window of the layout's name, title and size.
  explicit Window(const WindowLayout& layout);
  ~Window() override;

  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  const std::string& Name() const { return name_; }

  // Control events are not delivered while the window is being built.
  bool IsBuilding() const { return building_; }
  void FinishBuilding() { building_ = false; }

  // Closing from the moment a close is asked for until the window is gone.
  bool IsClosing() const { return closing_; }
  void MarkClosing() { closing_ = true; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  std::string name_;
  bool building_ = true;
  bool closing_ = false;
};

// The windows that exist, oldest first: from their construction until their
// destruction, also while they close.
const std::vector<Window*>& OpenWindows();

// The open window of that name, one that is not closing when there is one;
// nullptr when none is open.
Window* FindWindow(std::string_view name);

}  // namespace qv::runtime
