/*
 * Builds a window in three steps over the layout's control rows. First it creates each control as
 * a child of the new Window. Then it restacks the controls and chains their tab order from the
 * recorded rows. Last, it hooks Esc when the layout asks for it. The Window stays in its building
 * state until FinishBuilding, so events that the controls raise meanwhile are not delivered.
 */
#include "runtime/window_builder.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <vector>

#include "runtime/control_factory.h"
#include "runtime/escape_key.h"

namespace qv::runtime {
namespace {

struct BuiltControl {
  const ControlRow* row;
  QWidget* widget;  // nullptr for a timer
};

// Later children lie above earlier ones, so raising from the last row to the
// first leaves the first on top.
void StackFirstOnTop(const std::vector<BuiltControl>& controls) {
  for (auto control = controls.rbegin(); control != controls.rend(); ++control) {
    if (control->widget != nullptr) control->widget->raise();
  }
}

void ChainTabStops(const std::vector<BuiltControl>& controls) {
  std::vector<BuiltControl> stops;
  std::copy_if(controls.begin(), controls.end(), std::back_inserter(stops),
               [](const BuiltControl& c) { return c.widget != nullptr && c.row->tabStop; });
  // stable_sort keeps the stored order among equal values: tab orders 3, 1, 1 become 1, 1, 3, with
  // the two 1s in their stored order.
  std::stable_sort(stops.begin(), stops.end(), [](const BuiltControl& a, const BuiltControl& b) {
    return a.row->tabOrder < b.row->tabOrder;
  });
  for (std::size_t i = 1; i < stops.size(); ++i) {
    QWidget::setTabOrder(stops[i - 1].widget, stops[i].widget);
  }
}

}  // namespace

Window& BuildWindow(const WindowLayout& layout) {
  auto* window = new Window(layout);
  std::vector<BuiltControl> controls;
  for (const ControlRow& row : layout.controls) {
    QObject& control = CreateControl(*window, row);
    controls.push_back({&row, qobject_cast<QWidget*>(&control)});
  }
  StackFirstOnTop(controls);
  ChainTabStops(controls);
  if (layout.escCloses) CloseOnEscape(*window);
  window->FinishBuilding();
  return *window;
}

}  // namespace qv::runtime
