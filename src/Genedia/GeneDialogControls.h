#pragma once
// Owner-drawn lists of the genes dialog: entries of one fixed height, and a combo box whose entries
// are pictures with their texts.

#include <QComboBox>
#include <QImage>
#include <QStyledItemDelegate>
#include <functional>

// Gives every entry of a list one height; paints it with `paintItem` when one is given, otherwise
// as usual.
class TItemHeightDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using TPaintItem = std::function<void(QPainter& painter, int index, const QRect& rect, bool selected)>;

    TItemHeightDelegate(QObject* parent, int itemHeight, TPaintItem paintItem = {});

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int FItemHeight;
    TPaintItem FPaintItem;
};

// A drop-down list of pictures. Each entry, in the list and in the box, is drawn by DrawItem: its
// rectangle filled for the selected or unselected state, the picture at 2, 2 from the corner at its
// own size, and the text 8 pixels right of the picture.
class TPictureComboBox : public QComboBox {
    Q_OBJECT
public:
    TPictureComboBox(QWidget* parent, int left, int top, int width, int height, int itemHeight);

    void AddPicture(const QString& text, const QImage& picture);
    QImage Picture(int index) const;
    int ItemHeight() const { return FItemHeight; }

    void DrawItem(QPainter& painter, int index, const QRect& rect, bool selected) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int FItemHeight;
};
