#include "Paradia/Paradia.h"

#include "Drawform/Drawform.h"
#include "Genedia/Genedia.h"
#include "Mcsdia/Mcsdia.h"
#include "Platform/Help.h"
#include "Platform/MessageBox.h"
#include "Platform/Numbers.h"
#include "Sitedia/Sitedia.h"

#include <QAction>
#include <QCheckBox>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QToolButton>

TParaDialog* ParaDialog = nullptr;

namespace {

const QString InvalidLength = QStringLiteral("Invalid plasmid length.");

void SetCommandsEnabled(bool enabled)
{
    for (QAction* action : {PlasmidForm->Site1, PlasmidForm->MCS1, PlasmidForm->Genes1,
                            PlasmidForm->Insertfragment1, PlasmidForm->Deletefragment1,
                            PlasmidForm->Plasmidparameters1, PlasmidForm->Plasmidnotes1, PlasmidForm->ExportPicture1})
        action->setEnabled(enabled);
    for (QToolButton* button : {PlasmidForm->SpeedButton5, PlasmidForm->SpeedButton4, PlasmidForm->SpeedButton2})
        button->setEnabled(enabled);
}

// Runs the handler when the focus leaves the edit for another control of its form, not when the
// form itself loses the focus (to a message box, say).
class TExitWatcher : public QObject {
public:
    TExitWatcher(QWidget* edit, std::function<void()> onExit)
        : QObject(edit)
        , FOnExit(std::move(onExit))
    {
        edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            const bool toAnotherControl = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
            if (toAnotherControl && static_cast<QWidget*>(watched)->window()->isVisible())
                FOnExit();
        }
        return false;
    }

private:
    std::function<void()> FOnExit;
};

} // namespace

void EnableCommands() { SetCommandsEnabled(true); }

void DisableCommands() { SetCommandsEnabled(false); }

TParaDialog::TParaDialog()
    : TForm(QStringLiteral("Plasmid parameters"), 326, 143, Platform::MakeFont(QStringLiteral("Arial"), 11, false))
    , Label1(Platform::MakeLabel(this, QStringLiteral("Plasmid name"), 12, 28))
    , Label2(Platform::MakeLabel(this, QStringLiteral("Length"), 12, 64))
    , PlasmidName(new Platform::TEdit(this, 116, 24, 109, 21))
    , PlasmidLength(new Platform::TEdit(this, 116, 60, 109, 21))
    , cbLinear(new QCheckBox(QStringLiteral(" Linear"), this))
    , Button2(new Platform::TButton(this, QStringLiteral("&OK"), 244, 8, 70, 30))
    , Button1(new Platform::TButton(this, QStringLiteral("&Cancel"), 244, 48, 70, 30))
    , Button4(new Platform::TButton(this, QStringLiteral("&Help"), 244, 98, 70, 30))
{
    cbLinear->setGeometry(12, 100, 65, 25);
    setTabOrder(PlasmidName, PlasmidLength);
    setTabOrder(PlasmidLength, cbLinear);
    setTabOrder(cbLinear, Button2);
    setTabOrder(Button2, Button1);
    setTabOrder(Button1, Button4);

    new TExitWatcher(PlasmidLength, [this] { PlasmidLengthExit(); });
    connect(PlasmidLength, &QLineEdit::textChanged, this, [this](const QString& text) {
        const auto value = Platform::ReadIntField(text);
        // A length of 0 or less is no plasmid.
        FLength = value && *value > 0 ? *value : std::int16_t{0};
    });
    connect(Button2, &QPushButton::clicked, this, &TParaDialog::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &TParaDialog::Button1Click);
    connect(Button4, &QPushButton::clicked, this, &TParaDialog::Button4Click);

    // ParaDialogCreate: the centre label is built now but shows only from the first OK or redraw.
    ParaDialogHide();
    PlasmidForm->ParaPanel->hide();
}


bool TParaDialog::IsLinear() const { return cbLinear->isChecked(); }

void TParaDialog::PlasmidLengthExit()
{
    if (RetLength() == 0)
        Platform::MessageBox(InvalidLength, Platform::ErrorCaption);
}

void TParaDialog::Button2Click()
{
    if (RetLength() == 0) {
        Platform::MessageBox(InvalidLength, Platform::ErrorCaption);
        return;
    }
    EnableCommands();
    GeneDialog->DrawGene();
    SiteDialog->ReCalcLines();
    MCSDialog->ReCalcPoints();
    PlasmidLength->setEnabled(false);
    PlasmidForm->ParaPanel->show();
    Close();
}

void TParaDialog::Button1Click()
{
    if (RetLength() == 0) {
        PlasmidLength->SetText(QString());
        PlasmidName->SetText(QString());
        DisableCommands();
    }
    Close();
}

void TParaDialog::Button4Click() { Platform::HelpContext(12); }

void TParaDialog::ParaDialogHide()
{
    QLabel* label = PlasmidForm->ParaLabel;
    QFrame* panel = PlasmidForm->ParaPanel;
    label->setFont(PlasmidForm->FontDialog1.Font);
    // The length is shown as typed, not as RetLength reads it.
    label->setText(PlasmidName->Text() + u'\n' + PlasmidLength->Text() + QStringLiteral(" bp"));
    label->adjustSize();
    panel->resize(label->width() + 10, label->height() + 10);

    // Centred on the window's outer size (frame, caption and menu bar included), less the tool bar.
    const QRect outer = PlasmidForm->frameGeometry();
    const int left = Platform::RoundHalfEven(outer.width() / 2.0 - panel->width() / 2.0);
    const int top = Platform::RoundHalfEven(outer.height() / 2.0 - panel->height() / 2.0
                                            - PlasmidForm->SpeedPanel->height());
    panel->move(left, top);
}
