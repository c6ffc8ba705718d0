#include "Document/GeneCourse.h"

#include "Platform/Numbers.h"

#include <algorithm>
#include <cstdlib>

namespace Document {

TCourse CourseOf(const TGene& gene) { return {gene.Start, gene.End, gene.ThroughOrigin}; }

void SetCourse(TGene& gene, TCourse course)
{
    gene.Start = Platform::Wrap16(course.Start);
    gene.End = Platform::Wrap16(course.End);
    gene.ThroughOrigin = course.ThroughOrigin && gene.Start != gene.End;
}

bool RunsForward(const TCourse& course) { return (course.Start < course.End) != course.ThroughOrigin; }

int CoveredLength(const TCourse& course, int plasmidLength)
{
    const int between = std::abs(course.End - course.Start);
    return course.ThroughOrigin ? plasmidLength - between : between;
}

TCourse UnbrokenCourse(const TCourse& course, int plasmidLength)
{
    if (!course.ThroughOrigin)
        return course;
    if (course.Start > course.End)
        return {course.Start - plasmidLength, course.End, false};
    return {course.Start, course.End - plasmidLength, false};
}

TCoursePieces PiecesAroundOrigin(const TCourse& course, int plasmidLength)
{
    const int lower = std::min(course.Start, course.End);
    const int higher = std::max(course.Start, course.End);
    const TCourse upper = RunsForward(course) ? TCourse{higher, plasmidLength} : TCourse{plasmidLength, higher};
    const TCourse fromZero = RunsForward(course) ? TCourse{0, lower} : TCourse{lower, 0};
    return course.Start == higher ? TCoursePieces{upper, fromZero} : TCoursePieces{fromZero, upper};
}

const TCourse& LongerPiece(const TCoursePieces& pieces)
{
    const auto covered = [](const TCourse& piece) { return std::abs(piece.End - piece.Start); };
    return covered(pieces.Second) > covered(pieces.First) ? pieces.Second : pieces.First;
}

} // namespace Document
