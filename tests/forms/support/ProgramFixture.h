#pragma once
// A fixture that runs tests against the program as the user starts it: the forms are created once
// per test executable through the same function as at start-up, and each test starts with an empty
// document, a blank map and seams that answer every message box and modal form without blocking.

#include "DocumentPrinters.h"
#include "Platform/Canvas.h"
#include "Platform/ColourDialog.h"
#include "Platform/FileDialogs.h"
#include "TestOutput.h"

#include <QImage>
#include <QMessageBox>
#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <utility>
#include <vector>

class QDialog;

struct TMessage {
    QString Text;
    QString Caption;
    friend bool operator==(const TMessage&, const TMessage&) = default;
};

class ProgramTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Message boxes shown during the test, in order.
    std::vector<TMessage> Messages;
    std::vector<QString> MessageTexts() const;

    // Answers the next modal forms, one script each, in order. A modal form with no script left is
    // a test failure and is closed at once.
    void AnswerModal(std::function<void(QDialog&)> script);
    // Answers the next modal form, a question in a message box, with one of its buttons; the
    // question asked is kept in `asked` when it is given.
    void AnswerButton(QMessageBox::StandardButton button, QString* asked = nullptr);
    // Answers the next file dialogs: a name, or nothing for Cancel; or a name and a file type.
    void AnswerFileDialog(std::optional<QString> name);
    void AnswerFileDialog(const QString& name, const QString& filter);
    // What the file dialogs asked, in order.
    std::vector<Platform::TFileRequest> FileRequests;
    // Answers the next colour dialogs: a colour, or nothing for Cancel.
    void AnswerColourDialog(std::optional<QColor> colour);
    // What the colour dialogs asked, in order.
    std::vector<Platform::TColourRequest> ColourRequests;
    int TerminateRequests = 0;

    // A defined plasmid through the parameters dialog's OK, as the user gives it.
    void DefinePlasmid(const QString& name, int length, bool linear);
    // The map saved to a file of the test's own, as the user saves it: it has no unsaved changes.
    static void SaveMap();

    static QImage MapBitmap();
    // The centre label's text as the map view draws it; empty while the view shows no centre label.
    static QString CentreLabelText();
    // The map area as the screen shows it: the window's pixels once every pending paint has
    // reached them. A grab or a capture paints the window afresh; this is what the user sees.
    static QImage ScreenMapArea();

private:
    std::vector<std::function<void(QDialog&)>> FModalScripts;
    std::vector<std::optional<Platform::TFileChoice>> FFileAnswers;
    std::vector<std::optional<QColor>> FColourAnswers;
};
