// Which way a gene runs and what it covers, through position 0 or not.

#include "Document/GeneCourse.h"
#include "DocumentPrinters.h"

#include <gtest/gtest.h>

namespace {

using Document::TCourse;

TEST(GeneCourse, TheFlagTurnsWhichStretchAGeneCoversAndSoItsWay)
{
    struct TCase {
        TCourse Course;
        bool Forward;
        int Covered;
        TCourse Unbroken;
    };
    // On 5000 bp.
    const TCase cases[] = {
        {{100, 900}, true, 800, {100, 900}},
        {{900, 100}, false, 800, {900, 100}},
        {{4800, 200, true}, true, 400, {-200, 200}},
        {{200, 4800, true}, false, 400, {200, -200}},
        {{0, 5000}, true, 5000, {0, 5000}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Course.Start << " -> " << c.Course.End
                                        << (c.Course.ThroughOrigin ? " through 0" : ""));
        EXPECT_EQ(Document::RunsForward(c.Course), c.Forward);
        EXPECT_EQ(Document::CoveredLength(c.Course, 5000), c.Covered);
        EXPECT_EQ(Document::UnbrokenCourse(c.Course, 5000), c.Unbroken);
    }
}

TEST(GeneCourse, ThePiecesAroundPositionZeroRunTheGenesWayStartFirst)
{
    const Document::TCoursePieces forward = Document::PiecesAroundOrigin({4800, 200, true}, 5000);
    EXPECT_EQ(forward.First, (TCourse{4800, 5000}));
    EXPECT_EQ(forward.Second, (TCourse{0, 200}));
    const Document::TCoursePieces backwards = Document::PiecesAroundOrigin({200, 4800, true}, 5000);
    EXPECT_EQ(backwards.First, (TCourse{200, 0}));
    EXPECT_EQ(backwards.Second, (TCourse{5000, 4800}));

    EXPECT_EQ(Document::LongerPiece(forward), forward.First) << "as long: the first";
    EXPECT_EQ(Document::LongerPiece(Document::PiecesAroundOrigin({4900, 200, true}, 5000)), (TCourse{0, 200}));
}

TEST(GeneCourse, AGeneThatStartsWhereItEndsNeverRunsThroughPositionZero)
{
    Document::TGene gene;
    Document::SetCourse(gene, {300, 300, true});
    EXPECT_FALSE(gene.ThroughOrigin);
    Document::SetCourse(gene, {300, 200, true});
    EXPECT_TRUE(gene.ThroughOrigin);
    EXPECT_EQ(Document::CourseOf(gene), (TCourse{300, 200, true}));
}

} // namespace
