#pragma once
// Creates the main window and the ten dialogs, once for the whole run and in a fixed order: the
// parameters dialog's creation uses the main window and its font dialog. Tests build the program
// through this very function.

void CreateForms();
