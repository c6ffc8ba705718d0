#include "Platform/UndoKeys.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace Platform {

namespace {

bool IsUndoOrRedoKey(const QKeyEvent& event)
{
    const QKeySequence pressed(event.keyCombination());
    return pressed == UndoKey() || RedoKeys().contains(pressed);
}

// A line edit claims the keys of Undo and Redo for its own text before any shortcut sees them;
// this gives them back to the shortcuts of its window.
class TUndoKeysFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride && IsUndoOrRedoKey(*static_cast<QKeyEvent*>(event))) {
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

QKeySequence UndoKey() { return QKeySequence(Qt::CTRL | Qt::Key_Z); }

QList<QKeySequence> RedoKeys()
{
    return {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)};
}

void AddUndoKeys(QWidget* form, std::function<void()> undo, std::function<void()> redo)
{
    auto* undoAction = new QAction(form);
    undoAction->setShortcut(UndoKey());
    QObject::connect(undoAction, &QAction::triggered, form, std::move(undo));
    auto* redoAction = new QAction(form);
    redoAction->setShortcuts(RedoKeys());
    QObject::connect(redoAction, &QAction::triggered, form, std::move(redo));
    form->addActions({undoAction, redoAction});

    auto* filter = new TUndoKeysFilter(form);
    for (QLineEdit* edit : form->findChildren<QLineEdit*>())
        edit->installEventFilter(filter);
}

} // namespace Platform
