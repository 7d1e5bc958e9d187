#include "runtime/drop_down_list.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QItemDelegate>

#include <algorithm>

namespace qv::runtime {
namespace {

class ListItemDelegate final : public QItemDelegate {
 public:
  using QItemDelegate::QItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QItemDelegate::sizeHint(option, index);
    size.setHeight(option.fontMetrics.height() + 1);
    return size;
  }
};

// The list's frame, above and below its items.
constexpr int kListFrame = 2;

}  // namespace

void MakeDropDownList(QComboBox& combo, int openHeight) {
  combo.setEditable(false);
  // A list that drops below the box and honours maxVisibleItems, as on
  // Windows; the default style would open a menu over the box instead.
  combo.setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
  combo.setItemDelegate(new ListItemDelegate(&combo));
  // Set here, as the list may have been made under the default style already.
  combo.view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  if (openHeight <= combo.height()) return;
  const int itemHeight = QFontMetrics(combo.font()).height() + 1;
  combo.setMaxVisibleItems(std::max(1, (openHeight - combo.height() - kListFrame) / itemHeight));
}

}  // namespace qv::runtime
