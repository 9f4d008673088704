// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "controls/combo_box.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QStyledItemDelegate>

#include "controls/accessibility.h"
#include "controls/event_boundary.h"
#include "controls/key_press_bridge.h"
#include "controls/one_line.h"

namespace tovrate::controls {

namespace {

constexpr int kVisibleRows = 8;

}  // namespace

// Draws the list's rows as the style does, at a set height (0: the style's).
class TComboBox::RowHeightDelegate : public QStyledItemDelegate {
 public:
  explicit RowHeightDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

  void SetHeight(int height) {
    height_ = height;
    emit sizeHintChanged(QModelIndex());
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (height_ > 0) {
      size.setHeight(height_);
    }
    return size;
  }

 private:
  int height_ = 0;
};

TComboBox::TComboBox(QWidget* parent, const QString& name) : TControl(parent, name) {
  InstallAccessibility();
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  setCompleter(nullptr);
  setMaxVisibleItems(kVisibleRows);
  setFocusPolicy(Qt::StrongFocus);
  QLineEdit* field = lineEdit();
  KeepToOneLine(*field);
  // Qt selects the item that matches the text when the field loses the focus
  // or takes Enter (editingFinished); here only a choice from the list
  // selects an item.
  disconnect(field, SIGNAL(editingFinished()), this, nullptr);
  // The box's field would otherwise have no context menu to paste from.
  field->setContextMenuPolicy(Qt::DefaultContextMenu);
  auto* bridge =
      new KeyPressBridge(*field, [this](char32_t& key) { RunKeyPressHandler(OnKeyPress, key); });
  bridge->Watch(*this);
  connect(field, &QLineEdit::textEdited, this, [this] {
    item_index_ = -1;
    RunGuarded(OnChange);
  });
  connect(this, &QComboBox::activated, this, [this](int index) {
    item_index_ = index;
    RunGuarded(OnChange);
  });
}

void TComboBox::AccessibleNameSet(const std::string& name) {
  lineEdit()->setAccessibleName(QString::fromStdString(name));
}

std::string TComboBox::Text() const {
  return lineEdit()->text().toStdString();
}

void TComboBox::SetText(const std::string& text) {
  lineEdit()->setText(QString::fromStdString(text));
}

std::vector<std::string> TComboBox::Items() const {
  std::vector<std::string> items;
  items.reserve(static_cast<std::size_t>(count()));
  for (int i = 0; i < count(); ++i) {
    items.push_back(itemText(i).toStdString());
  }
  return items;
}

void TComboBox::SetItems(const std::vector<std::string>& items) {
  // Filling an empty list makes Qt select the first item and show it.
  const QString text = lineEdit()->text();
  clear();
  for (const std::string& item : items) {
    addItem(QString::fromStdString(item));
  }
  lineEdit()->setText(text);
  item_index_ = -1;
}

void TComboBox::SetItemIndex(int index) {
  item_index_ = (index >= 0 && index < count()) ? index : -1;
  setCurrentIndex(item_index_);
}

void TComboBox::SetItemHeight(int height) {
  item_height_ = height;
  if (row_delegate_ == nullptr) {
    row_delegate_ = new RowHeightDelegate(this);
    setItemDelegate(row_delegate_);
  }
  row_delegate_->SetHeight(height);
  view()->doItemsLayout();
}

}  // namespace tovrate::controls
