#pragma once
// The program's start-up up to the shown main window: the splash screen while the forms are
// created, the help file, the document commands disabled, then the map file named on the command
// line, if any, opened as File > Open opens it. The program and the start-up benchmark both run it.

#include <QString>

void StartUp(const QString& mapFile);
