/*
 * Paints a row in two passes: the base delegate draws the entry, then the mark goes right-aligned
 * into the width left after the entry's computed end.
 */
#include "console/MarkDelegate.h"

#include <QPainter>

namespace {

constexpr int MarkFontPixels = 11;
constexpr int MarkPadding = 4;

} // namespace

MarkDelegate::MarkDelegate(int rowHeight, QObject* parent) : FixedRowDelegate(rowHeight, parent) {}

void MarkDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, option, index);
    const QString mark = index.data(MarkTextRole).toString();
    if (mark.isEmpty())
        return;
    QStyleOptionViewItem item = option;
    // Loads this index's icon, text and font into the copy; the measurements below depend on them.
    initStyleOption(&item, index);
    // Where the entry's text ends, as the style laid it out beside the icon.
    const int iconRoom = item.icon.isNull() ? 0 : item.decorationSize.width() + MarkPadding;
    // With the row at 0, a 16-pixel icon and text 90 wide, the entry ends at 20 + 4 + 90 + 4 =
    // 118.
    const int entryEnd = item.rect.left() + iconRoom + MarkPadding +
                         item.fontMetrics.horizontalAdvance(item.text) + MarkPadding;
    const QRect room(entryEnd, item.rect.top(), item.rect.right() - MarkPadding - entryEnd,
                     item.rect.height());
    QFont font = item.font;
    font.setPixelSize(MarkFontPixels);
    const QFontMetrics metrics(font);
    const QString shown = metrics.elidedText(mark, Qt::ElideRight, room.width());
    // An entry that fills the row leaves no width, and the mark is then left out.
    if (room.width() <= 0 || shown.isEmpty())
        return;
    // The view goes on using this painter, so the font and pen are restored afterwards.
    painter->save();
    painter->setFont(font);
    const bool selected = item.state.testFlag(QStyle::State_Selected);
    painter->setPen(item.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(room, Qt::AlignRight | Qt::AlignVCenter, shown);
    painter->restore();
}
