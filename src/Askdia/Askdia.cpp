/*
 * Shows one modal dialog for several questions: Ask turns a key into the text, clears the answer
 * and runs the dialog, and the button handlers record the answer in Tag before they close it. The
 * caller reads Tag once Ask has returned.
 */
#include "Askdia/Askdia.h"

#include "Platform/Modal.h"

#include <QLabel>
#include <QStyle>

TAskDialog* AskDialog = nullptr;

TAskDialog::TAskDialog()
    : TForm(QStringLiteral("Orbimap"), 180, 101, Platform::MakeFont(QStringLiteral("MS Sans Serif"), 11, true))
    , TextPanel(new QLabel(this))
    , OKBtn(new QPushButton(QStringLiteral("&OK"), this))
    , CancelBtn(new QPushButton(QStringLiteral("&Cancel"), this))
{
    EscapeCloses = true;
    TextPanel->setGeometry(8, 16, 161, 33);
    TextPanel->setWordWrap(true);
    TextPanel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    OKBtn->setGeometry(8, 60, 77, 27);
    OKBtn->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    OKBtn->setDefault(true);
    CancelBtn->setGeometry(92, 60, 77, 27);
    CancelBtn->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    setTabOrder(OKBtn, CancelBtn);

    connect(OKBtn, &QPushButton::clicked, this, &TAskDialog::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TAskDialog::CancelBtnClick);
}

void TAskDialog::Ask(const QString& key)
{
    QString question;
    // A key that matches neither name returns early: no dialog appears and Tag keeps its earlier
    // value.
    if (key == QLatin1String("asknew"))
        question = QStringLiteral("Delete old plasmid?");
    else if (key == QLatin1String("askexit"))
        question = QStringLiteral("Do you really want to EXIT and LOSE current plasmid?");
    else
        return;
    TextPanel->setText(question);
    // Any way of closing other than OK counts as Cancel, also after an earlier OK.
    Tag = 0;
    // The same dialog object can be shown again, and the focus may still be on Cancel from the
    // last time.
    OKBtn->setFocus();
    Platform::ExecModal(*this);
}

void TAskDialog::OKBtnClick()
{
    // Overrides the 0 that Ask stored, so it has to be set on this path alone.
    Tag = 1;
    Close();
}

void TAskDialog::CancelBtnClick()
{
    Tag = 0;
    Close();
}
