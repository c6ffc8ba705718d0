#pragma once
// The keys of Edit > Undo and Edit > Redo: Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y redo. A modal
// form takes the keys while it is open, so a form that edits the map has the keys of its own.

#include <QKeySequence>
#include <QList>
#include <functional>

class QWidget;

namespace Platform {

QKeySequence UndoKey();
QList<QKeySequence> RedoKeys();

// The keys on the form, calling `undo` and `redo`. The form's one-line edits leave the keys to the
// form, so they take back the last edit of the map also while an edit has the focus; what was
// typed into an edit can still be undone from the edit's context menu. Call it once the form has
// all its edits.
void AddUndoKeys(QWidget* form, std::function<void()> undo, std::function<void()> redo);

} // namespace Platform
