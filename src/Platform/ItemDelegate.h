#pragma once
// Entries of a list or combo box of one fixed height, as the forms were laid out, optionally drawn
// by the owner of the control.

#include <QStyledItemDelegate>
#include <functional>

namespace Platform {

class TItemHeightDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using TPaintItem = std::function<void(QPainter& painter, int index, const QRect& rect, bool selected)>;

    // Paints each entry with paintItem when one is given, otherwise as usual.
    TItemHeightDelegate(QObject* parent, int itemHeight, TPaintItem paintItem = {});

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int FItemHeight;
    TPaintItem FPaintItem;
};

} // namespace Platform
