#include "Genedia/GeneDialogControls.h"

#include "Platform/ItemDelegate.h"

#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>

TPictureComboBox::TPictureComboBox(QWidget* parent, int left, int top, int width, int height, int itemHeight)
    : QComboBox(parent)
{
    setGeometry(left, top, width, height);
    setItemDelegate(new Platform::TItemHeightDelegate(
        this, itemHeight,
        [this](QPainter& painter, int index, const QRect& rect, bool selected) { DrawItem(painter, index, rect, selected); }));
}

void TPictureComboBox::AddPicture(const QString& text, const QImage& picture) { addItem(text, picture); }

QImage TPictureComboBox::Picture(int index) const { return itemData(index).value<QImage>(); }

void TPictureComboBox::SetPicture(int index, const QImage& picture)
{
    setItemData(index, picture);
    update();
}

void TPictureComboBox::DrawItem(QPainter& painter, int index, const QRect& rect, bool selected) const
{
    const QPalette& colours = palette();
    painter.setClipRect(rect);
    painter.fillRect(rect, selected ? colours.highlight() : colours.base());
    if (index < 0 || index >= count())
        return;
    const QImage picture = Picture(index);
    painter.drawImage(rect.left() + 2, rect.top() + 2, picture);
    painter.setFont(font());
    painter.setPen(selected ? colours.highlightedText().color() : colours.text().color());
    const QRect textRect(rect.left() + picture.width() + 8, rect.top(), rect.width(), rect.height());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, itemText(index));
}

void TPictureComboBox::paintEvent(QPaintEvent*)
{
    // The frame and the drop-down button come from the style; the entry itself is drawn like the
    // entries of the list.
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    DrawItem(painter, currentIndex(), field, hasFocus());
}
