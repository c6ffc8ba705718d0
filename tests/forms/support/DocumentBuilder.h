#pragma once
// Builds a document the way the user does, through the dialogs' own handlers: sites with "Add
// site", the MCS and its names with Enter, genes with "Add gene". A plasmid must be defined first.

#include <QString>
#include <QStringList>

namespace DocumentBuilder {

void AddSite(const QString& name, int location, bool showLocation = false);
// Creates the MCS with the first name, then appends the others.
void AddMcs(int start, int end, const QStringList& names, bool showStartEnd = false);
void AddGene(const QString& name, int start, int end, int style, int thickness);
void SetNotes(const QString& author, const QString& date, const QStringList& lines);

} // namespace DocumentBuilder
