// The delegate of a peer's Qt list (QListWidget), counting the rows it draws: the benchmarks that paint
// our lists beside Qt's report both sides' rows.
#pragma once

#include <QModelIndex>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>

namespace kuc::bench {

class CountingDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  mutable int rows = 0;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    ++rows;
    QStyledItemDelegate::paint(painter, option, index);
  }
};

}  // namespace kuc::bench
