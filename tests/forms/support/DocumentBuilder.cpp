#include "DocumentBuilder.h"

#include "Genedia/GeneDialogControls.h"
#include "Genedia/Genedia.h"
#include "Mcsdia/Mcsdia.h"
#include "Notedia/Notedia.h"
#include "Platform/Controls.h"
#include "Sitedia/Sitedia.h"

#include <QCheckBox>

namespace DocumentBuilder {

void AddSite(const QString& name, int location, bool showLocation)
{
    // Nothing selected, so that setting the check box changes no existing site.
    SiteDialog->LstSite->SetItemIndex(-1);
    SiteDialog->ChkLocation->setChecked(showLocation);
    SiteDialog->EdtName->SetText(name);
    SiteDialog->EdtLocation->SetText(QString::number(location));
    SiteDialog->BtnAddSiteClick();
}

void AddMcs(int start, int end, const QStringList& names, bool showStartEnd)
{
    MCSDialog->LstSite->SetItemIndex(-1);
    MCSDialog->ChkShow->setChecked(showStartEnd);
    MCSDialog->EdtStart->SetText(QString::number(start));
    MCSDialog->EdtEnd->SetText(QString::number(end));
    for (const QString& name : names) {
        MCSDialog->EdtName->SetText(name);
        MCSDialog->EdtNameKeyDown(Platform::VK_RETURN);
    }
}

void AddGene(const QString& name, int start, int end, int style, int thickness)
{
    GeneDialog->bNewGeneClick();
    GeneDialog->eGeneName->SetText(name);
    GeneDialog->eGeneStart->SetText(QString::number(start));
    GeneDialog->eGeneEnd->SetText(QString::number(end));
    GeneDialog->cbGenePatt->setCurrentIndex(style);
    GeneDialog->cbGeneThick->setCurrentIndex(thickness);
    GeneDialog->bAddGeneClick();
}

void SetNotes(const QString& author, const QString& date, const QStringList& lines)
{
    // The notes reach the map when the dialog closes, as after the user's Done.
    NoteDialog->show();
    NoteDialog->EdtAuthor->SetText(author);
    NoteDialog->EdtDate->SetText(date);
    NoteDialog->EdtNotes->setPlainText(lines.join(u'\n'));
    NoteDialog->Button3Click();
}

} // namespace DocumentBuilder
