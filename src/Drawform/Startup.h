#pragma once
// The program's start-up up to the shown main window: the splash screen while the forms are
// created, the help file, the document commands disabled. The program and the start-up benchmark
// both run it.

void StartUp();
