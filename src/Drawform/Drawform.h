#pragma once
// The main window: the map picture with the feature labels over it, the tool bar, the status line,
// the centre label, the menu and the standard dialogs, and the dispatch of every command.

#include "Platform/FileDialogs.h"
#include "Platform/Image.h"

#include <QFont>
#include <QMainWindow>
#include <memory>

class QAction;
class QFrame;
class QLabel;
class QPrinter;
class QToolButton;

// The map font: what File > Fonts chooses, given as a character height in pixels.
class TFontDialog {
public:
    TFontDialog();
    QFont Font;
    bool Execute(QWidget* parent);
};

// The printer and page set-up that Print uses: the system default until Print Setup chooses another.
class TPrinterSetupDialog {
public:
    TPrinterSetupDialog();
    ~TPrinterSetupDialog();
    QPrinter& Printer();
    bool Execute(QWidget* parent);

private:
    std::unique_ptr<QPrinter> FPrinter;
};

class TPlasmidForm : public QMainWindow {
    Q_OBJECT
public:
    TPlasmidForm();
    ~TPlasmidForm() override;

    // The 562 x 520 client area below the menu bar; every control position and every label's Left
    // and Top are relative to it.
    QWidget* Client;

    QFrame* SpeedPanel;
    QToolButton* SpeedButton3; // New
    QToolButton* SpeedButton1; // Load
    QToolButton* SpeedButton2; // Save
    QToolButton* SpeedButton4; // Print
    QToolButton* SpeedButton5; // Switch mode
    QToolButton* SpeedButton6; // About
    Platform::TImage* Image1;
    QLabel* StatusPanel;
    QFrame* ParaPanel;
    QLabel* ParaLabel;

    Platform::TFileDialog OpenDialog1;
    Platform::TFileDialog SaveDialog1;
    TPrinterSetupDialog PrinterSetupDialog1;
    TFontDialog FontDialog1;

    QAction* New1;
    QAction* Open1;
    QAction* Save1;
    QAction* SaveAs1;
    QAction* Fonts1;
    QAction* Print1;
    QAction* PrintSetup1;
    QAction* Exit1;
    QAction* Copy1;
    QAction* Site1;
    QAction* MCS1;
    QAction* Genes1;
    QAction* Deletefragment1;
    QAction* Insertfragment1;
    QAction* Plasmidparameters1;
    QAction* Plasmidnotes1;
    QAction* Contents1;
    QAction* About1;

    void DisplayHint(const QString& hint);

    void New1Click();
    void Open1Click();
    void Save1Click();
    void SaveAs1Click();
    void Fonts1Click();
    void Print1Click();
    void PrintSetup1Click();
    void Exit1Click();
    void Copy1Click();
    void Site1Click();
    void MCS1Click();
    void Genes1Click();
    void Deletefragment1Click();
    void Insertfragment1Click();
    void Plasmidparameters1Click();
    void Plasmidnotes1Click();
    void Contents1Click();
    void About1Click();
    void SpeedButton5Click();

    // Empties the document: sites, MCS, genes, parameters and notes.
    void ClearAll();
    // Open of a file already chosen, with no plasmid defined: the file named on the command line
    // or in Open's dialog. A file that cannot be read is reported and leaves everything as it was.
    void OpenChosenFile(const QString& fileName);

protected:
    // FormCloseQuery: closing the window asks first while a plasmid is defined.
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildToolBar();
    void BuildMenu();
};

extern TPlasmidForm* PlasmidForm;
