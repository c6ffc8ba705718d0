#include "Drawform/CreateForms.h"

#include "Aboutdia/Aboutdia.h"
#include "Adddia/Adddia.h"
#include "Askdia/Askdia.h"
#include "Deldia/Deldia.h"
#include "Drawform/Drawform.h"
#include "Genedia/Genedia.h"
#include "Mcsdia/Mcsdia.h"
#include "Notedia/Notedia.h"
#include "Paradia/Paradia.h"
#include "Platform/Startup.h"
#include "Sitedia/Sitedia.h"

void CreateForms()
{
    Platform::PrepareApplication();
    PlasmidForm = new TPlasmidForm;
    SiteDialog = new TSiteDialog;
    MCSDialog = new TMCSDialog;
    GeneDialog = new TGeneDialog;
    DeleteDialog = new TDeleteDialog;
    ParaDialog = new TParaDialog;
    NoteDialog = new TNoteDialog;
    AddDialog = new TAddDialog;
    AboutBox = new TAboutBox;
    AskDialog = new TAskDialog;
}
