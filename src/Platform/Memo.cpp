#include "Platform/Memo.h"

#include <QScrollBar>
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

void TMemo::InsertLine(int index, const QString& line)
{
    QStringList lines = Lines();
    lines.insert(index, line);
    setPlainText(lines.join(u'\n') + u'\n');
}

} // namespace Platform
