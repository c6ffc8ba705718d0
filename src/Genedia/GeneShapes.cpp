#include "Genedia/Genedia.h"

// Gene shapes come with the genes work; until then the redraw draws the backbone alone.
void TGeneDialog::LoCalcGene(TGeneObj*) {}
void TGeneDialog::ArrGenDraw(TGeneObj*) {}
void TGeneDialog::BlnGenDraw(TGeneObj*) {}
void TGeneDialog::LinArrDraw(TGeneObj*) {}
void TGeneDialog::LinBoxDraw(TGeneObj*) {}
