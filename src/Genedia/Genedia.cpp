#include "Genedia/Genedia.h"

#include "Drawform/Drawform.h"
#include "Paradia/Paradia.h"
#include "Platform/DragMove.h"

#include <QMouseEvent>

TGeneDialog* GeneDialog = nullptr;

TGeneObj::TGeneObj(QWidget* parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setAutoFillBackground(true);
}

void TGeneObj::mousePressEvent(QMouseEvent* event)
{
    GeneDialog->GeneMouseDown(this, event->globalPosition().toPoint());
    event->accept();
}

TGeneDialog::TGeneDialog()
    : TForm(QStringLiteral("Genes"), 280, 320, Platform::MakeFont(QStringLiteral("MS Sans Serif"), 11, false))
    , GeneBox(new Platform::TListBox(this, 16, 8, 153, 185, false))
{
    GeneBox->setFont(Platform::MakeFont(QStringLiteral("Arial"), 11, false));
}

void TGeneDialog::GeneMouseDown(TGeneObj* sender, QPoint globalPressPos)
{
    // Gene labels have no leader line: the drop only stores the place for the current map kind.
    Platform::BeginDrag(sender, globalPressPos, [sender] {
        if (ParaDialog->IsLinear()) {
            sender->LinLeft = static_cast<std::int16_t>(sender->x());
            sender->LinTop = static_cast<std::int16_t>(sender->y());
        } else {
            sender->CircLeft = static_cast<std::int16_t>(sender->x());
            sender->CircTop = static_cast<std::int16_t>(sender->y());
        }
    });
}
