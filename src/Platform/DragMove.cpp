#include "Platform/DragMove.h"

#include <QMouseEvent>
#include <QWidget>

namespace Platform {

namespace {

// Lives on the dragged control until the release; the control keeps the implicit mouse grab of
// the press, so it receives every move and the release.
class TDragFollower : public QObject {
public:
    TDragFollower(QWidget* control, QPoint globalPressPos, std::function<void()> onDrop)
        : QObject(control)
        , FControl(control)
        , FStartPos(control->pos())
        , FPressPos(globalPressPos)
        , FOnDrop(std::move(onDrop))
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseMove: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            FControl->move(FStartPos + (mouse->globalPosition().toPoint() - FPressPos));
            return true;
        }
        case QEvent::MouseButtonRelease: {
            FControl->removeEventFilter(this);
            const std::function<void()> onDrop = std::move(FOnDrop);
            deleteLater();
            if (onDrop)
                onDrop();
            return true;
        }
        default:
            return false;
        }
    }

private:
    QWidget* FControl;
    QPoint FStartPos;
    QPoint FPressPos;
    std::function<void()> FOnDrop;
};

} // namespace

void BeginDrag(QWidget* control, QPoint globalPressPos, std::function<void()> onDrop)
{
    new TDragFollower(control, globalPressPos, std::move(onDrop));
}

} // namespace Platform
