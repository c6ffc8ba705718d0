// The program's start-up with a map file named on its command line: the same start-up as the
// program's, once in this process, so that the map is opened into the program as the user starts it.

#include "Drawform/Drawform.h"
#include "Drawform/Startup.h"
#include "Platform/MessageBox.h"
#include "ProgramFixture.h"

#include <QAction>
#include <QDir>

namespace {

TEST(StartUpTest, OpensTheMapNamedOnTheCommandLine)
{
    std::vector<QString> messages;
    Platform::SetMessageShower([&messages](const QString& text, const QString&) { messages.push_back(text); });
    const QString map = QDir(QStringLiteral(ORBIMAP_GOLDEN_DIR)).filePath(QStringLiteral("TypicalCircular.pla"));
    StartUp(map);
    Platform::SetMessageShower(nullptr);

    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(PlasmidForm->isVisible());
    EXPECT_TRUE(PlasmidForm->Site1->isEnabled());
    // Save writes back to the file that was opened.
    EXPECT_EQ(PlasmidForm->SaveDialog1.FileName, map);
    const QImage golden(QDir(QStringLiteral(ORBIMAP_GOLDEN_DIR)).filePath(QStringLiteral("TypicalCircular.png")));
    ASSERT_FALSE(golden.isNull());
    EXPECT_TRUE(SameImage(PlasmidForm->MapPicture(), golden, QStringLiteral("map")));
}

} // namespace
