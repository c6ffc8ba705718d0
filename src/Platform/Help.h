#pragma once
// The help system: the application names its help file once, and every Help button asks for one
// context number of it. The help file is a document bundled in the program's resources, with one
// section (anchor "context-N") per context number, shown in a help window of its own.

#include <QString>
#include <QWidget>

class QTextBrowser;

namespace Platform {

void SetHelpFile(const QString& name);

// Opens the help window at the section of the context number.
void HelpContext(int context);

class THelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit THelpWindow(const QString& source);
    void ShowContext(int context);
    int CurrentContext() const { return FCurrentContext; }
    QTextBrowser* Browser() const { return FBrowser; }

private:
    QTextBrowser* FBrowser;
    int FCurrentContext = -1;
};

// The help window once a help context was asked for, otherwise nullptr.
THelpWindow* HelpWindow();

} // namespace Platform
