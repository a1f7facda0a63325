#pragma once

#include "console/FixedRowDelegate.h"

// The item data role that holds the short text of a card's mark ("ok 3.0A", "no reply"); a row
// without it is drawn as usual.
inline constexpr int MarkTextRole = Qt::UserRole + 1;

// Draws list rows at one fixed height, with the card's mark text at the right end of the row, in
// a smaller font. The entry is drawn whole; the mark text takes the room left and is shortened
// with "…" when it does not fit.
class MarkDelegate : public FixedRowDelegate {
  public:
    MarkDelegate(int rowHeight, QObject* parent);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};
