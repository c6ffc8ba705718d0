#include "Origindia/Origindia.h"

#include "Document/MoveOrigin.h"
#include "Platform/Help.h"
#include "Platform/MessageBox.h"
#include "Platform/Numbers.h"

#include <QLabel>

TOriginDialog* OriginDialog = nullptr;

namespace {

constexpr int HelpContextOrigin = 14;

} // namespace

TOriginDialog::TOriginDialog(Editing::TMapDocument& document)
    : TForm(QStringLiteral("Set origin"), 262, 137, Platform::MakeFont(QStringLiteral("MS Sans Serif"), 11, false))
    , FDocument(document)
    , Label1(Platform::MakeLabel(this, QStringLiteral("New position 0"), 8, 25))
    , Edit1(new Platform::TEdit(this, 86, 20, 85, 20))
    , Label2(Platform::MakeWrappedLabel(this,
                                        QStringLiteral("That position becomes 0; the sites, the MCS and the genes "
                                                       "move with it."),
                                        8, 56, 163, 70))
    , Button2(new Platform::TButton(this, QStringLiteral("&Set"), 181, 12, 70, 30))
    , Button1(new Platform::TButton(this, QStringLiteral("&Cancel"), 181, 52, 70, 30))
    , Button4(new Platform::TButton(this, QStringLiteral("&Help"), 181, 98, 70, 30))
{
    // A screen reader names the field after its caption. Escape does what Cancel does.
    Label1->setBuddy(Edit1);
    EscapeCloses = true;
    Edit1->OnKeyDown = [this](int key) {
        if (key == Platform::VK_RETURN)
            Button2Click();
    };
    connect(Button2, &QPushButton::clicked, this, &TOriginDialog::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &TOriginDialog::Button1Click);
    connect(Button4, &QPushButton::clicked, this, &TOriginDialog::Button4Click);
}

void TOriginDialog::FormShow()
{
    Edit1->SetText(QString());
    Edit1->setFocus();
}

void TOriginDialog::Button2Click()
{
    const QString text = Edit1->Text();
    if (const auto problem = Platform::WholeNumberFieldsProblem({text})) {
        Platform::MessageBox(*problem, Platform::ErrorCaption);
        return;
    }
    // A number of any size is weighed by its value, so one too large for a position is refused for
    // what it is.
    const int position = *Platform::ReadInt32Clamped(text);
    if (const auto refusal = Document::OriginRefusal(FDocument.Length(), position)) {
        Platform::MessageBox(*refusal, Platform::ErrorCaption);
        return;
    }
    FDocument.SetOrigin(position);
    Close();
}

void TOriginDialog::Button1Click() { Close(); }

void TOriginDialog::Button4Click() { Platform::HelpContext(HelpContextOrigin); }
