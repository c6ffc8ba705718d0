#include "Platform/Controls.h"

#include "Platform/ItemDelegate.h"
#include "Platform/Numbers.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

namespace Platform {

QFont MakeFont(const QString& family, int pixelHeight, bool bold)
{
    QFont font(family);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

int PointSizeOf(const QFont& font)
{
    if (font.pixelSize() > 0)
        return RoundHalfEven(font.pixelSize() * 72.0 / 96.0);
    return RoundHalfEven(font.pointSizeF());
}

QLabel* MakeLabel(QWidget* parent, const QString& caption, int left, int top)
{
    auto* label = new QLabel(caption, parent);
    label->move(left, top);
    label->adjustSize();
    return label;
}

QLabel* MakeWrappedLabel(QWidget* parent, const QString& caption, int left, int top, int width, int height)
{
    auto* label = new QLabel(caption, parent);
    label->setGeometry(left, top, width, height);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

namespace {

const char* const HintProperty = "orbimapHint";

class THintTracker : public QObject {
public:
    std::function<void(const QString&)> Handler;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Enter && Handler && watched->isWidgetType())
            Handler(EffectiveHint(static_cast<QWidget*>(watched)));
        return false;
    }
};

THintTracker& HintTracker()
{
    static THintTracker* tracker = [] {
        auto* t = new THintTracker;
        qApp->installEventFilter(t);
        return t;
    }();
    return *tracker;
}

} // namespace

void PaintBackground(QWidget& control)
{
    QPainter painter(&control);
    painter.fillRect(control.rect(), control.palette().brush(control.backgroundRole()));
}

void SetHint(QWidget* widget, const QString& hint) { widget->setProperty(HintProperty, hint); }

QString HintOf(const QWidget* widget) { return widget->property(HintProperty).toString(); }

QString EffectiveHint(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QString hint = HintOf(w);
        if (!hint.isEmpty())
            return hint;
    }
    return {};
}

void SetApplicationHintHandler(std::function<void(const QString& hint)> handler)
{
    HintTracker().Handler = std::move(handler);
}

TForm::TForm(const QString& caption, int clientWidth, int clientHeight, const QFont& font)
{
    setWindowTitle(caption);
    setFixedSize(clientWidth, clientHeight);
    setFont(font);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
}

void TForm::Close() { done(QDialog::Rejected); }

void TForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        FormShow();
        FormActivate();
    }
}

void TForm::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous())
        FormHide();
}

void TForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && !EscapeCloses) {
        event->accept();
        return;
    }
    // Enter presses no default button unless a button of the form was made one.
    QDialog::keyPressEvent(event);
}

TButton::TButton(QWidget* parent, const QString& caption, int left, int top, int width, int height)
    : QPushButton(caption, parent)
{
    setAutoDefault(false);
    setDefault(false);
    setGeometry(left, top, width, height);
}

TEdit::TEdit(QWidget* parent, int left, int top, int width, int height)
    : QLineEdit(parent)
{
    setGeometry(left, top, width, height);
}

void TEdit::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (OnKeyDown)
        OnKeyDown(enter ? VK_RETURN : event->key());
    if (enter) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

TListBox::TListBox(QWidget* parent, int left, int top, int width, int height, bool multiSelect)
    : QListWidget(parent)
{
    setGeometry(left, top, width, height);
    setSelectionMode(multiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemClicked, this, [this] {
        if (OnClick)
            OnClick();
    });
}

QString TListBox::Text(int index) const { return item(index)->text(); }

void TListBox::SetText(int index, const QString& text) { item(index)->setText(text); }

QObject* TListBox::Object(int index) const
{
    return reinterpret_cast<QObject*>(item(index)->data(Qt::UserRole).value<quintptr>());
}

int TListBox::IndexOfObject(const QObject* object) const
{
    for (int i = 0; i < count(); ++i)
        if (Object(i) == object)
            return i;
    return -1;
}

void TListBox::AddObject(const QString& text, QObject* object)
{
    auto* entry = new QListWidgetItem(text, this);
    entry->setData(Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(object)));
}

void TListBox::Delete(int index) { delete takeItem(index); }

void TListBox::SetItemIndex(int index)
{
    if (index < 0) {
        clearSelection();
        setCurrentRow(-1);
        return;
    }
    setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

bool TListBox::Selected(int index) const { return item(index)->isSelected(); }

void TListBox::SetSelected(int index, bool selected) { item(index)->setSelected(selected); }

void TListBox::SetItemHeight(int height) { setItemDelegate(new TItemHeightDelegate(this, height)); }

void TListBox::keyPressEvent(QKeyEvent* event)
{
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    if (currentRow() != before && OnClick)
        OnClick();
}

} // namespace Platform
