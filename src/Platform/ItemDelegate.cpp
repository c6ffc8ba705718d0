/*
 * Gives item view entries a fixed height and hands their painting to a callback if there is one.
 */
#include "Platform/ItemDelegate.h"

#include <QPainter>

namespace Platform {

TItemHeightDelegate::TItemHeightDelegate(QObject* parent, int itemHeight, TPaintItem paintItem)
    : QStyledItemDelegate(parent)
    , FItemHeight(itemHeight)
    , FPaintItem(std::move(paintItem))
{
}

QSize TItemHeightDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The width still follows the entry's content.
    return {QStyledItemDelegate::sizeHint(option, index).width(), FItemHeight};
}

void TItemHeightDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!FPaintItem) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // Pen, brush or clipping set by the callback must not carry over to the next entry.
    painter->save();
    FPaintItem(*painter, index.row(), option.rect, (option.state & QStyle::State_Selected) != 0);
    painter->restore();
}

} // namespace Platform
