#pragma once
// A memo whose lines are its lines as displayed: a long paragraph that the memo wraps at its width
// counts as the several lines it is shown in. An empty last line is not counted, so an empty memo
// has no lines and a text ending in a line break has no extra empty line.

#include <QPlainTextEdit>
#include <QStringList>

namespace Platform {

class TMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    TMemo(QWidget* parent, int left, int top, int width, int height);

    QStringList Lines() const;
    int LineCount() const { return static_cast<int>(Lines().size()); }
    // Inserts lines before displayed line index (index == LineCount() appends).
    void InsertLines(int index, const QStringList& lines);
    void InsertLine(int index, const QString& line) { InsertLines(index, {line}); }
    void ClearLines() { clear(); }
};

} // namespace Platform
