#include "Platform/Memo.h"

#include <QCoreApplication>
#include <QResizeEvent>
#include <QTextLayout>
#include <QTextOption>

namespace Platform {

TMemo::TMemo(QWidget* parent, int left, int top, int width, int height)
    : QPlainTextEdit(parent)
{
    setGeometry(left, top, width, height);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Tab moves on to the next control; a tab character in the notes would be saved with them.
    setTabChangesFocus(true);
    // The lines depend on the width the text is shown in: lay the viewport out now, not only when the
    // dialog is first shown, so that notes read or printed before then wrap as they will be shown.
    QResizeEvent resize(size(), QSize());
    QCoreApplication::sendEvent(this, &resize);
}

QStringList TMemo::Lines() const
{
    // The width the document is laid out in: the viewport less the document margins on both sides.
    const qreal margin = document()->documentMargin();
    const qreal width = viewport()->width() - 2 * margin;

    QStringList lines;
    const QStringList paragraphs = toPlainText().split(u'\n');
    for (const QString& paragraph : paragraphs) {
        if (paragraph.isEmpty()) {
            lines.append(QString());
            continue;
        }
        QTextLayout layout(paragraph, font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines.append(paragraph.mid(line.textStart(), line.textLength()));
        }
        layout.endLayout();
    }
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void TMemo::InsertLines(int index, const QStringList& lines)
{
    // Nothing to insert changes nothing: rewriting an empty memo would leave it one empty line.
    if (lines.isEmpty())
        return;
    QStringList all = Lines();
    for (qsizetype i = 0; i < lines.size(); ++i)
        all.insert(index + i, lines.at(i));
    setPlainText(all.join(u'\n') + u'\n');
}

} // namespace Platform
