#include "Map/GenePieces.h"

#include "Document/GeneCourse.h"
#include "Map/GeneStyles.h"


namespace Map {

using Document::TCourse;
using Document::TGene;

namespace {

TGene WithCourse(const TGene& gene, const TCourse& course)
{
    TGene piece = gene;
    Document::SetCourse(piece, course);
    return piece;
}

} // namespace

bool IsArrowPiece(const TGenePiece& piece)
{
    return IsArrowStyle(piece.Gene.Style) && piece.Shape != TPieceShape::Body;
}

std::vector<TGenePiece> GenePieces(const TMapScale& scale, const TGene& gene)
{
    const TCourse course = Document::CourseOf(gene);
    if (!course.ThroughOrigin)
        return {{gene, TPieceShape::Whole}};
    if (!scale.Linear)
        return {{WithCourse(gene, Document::UnbrokenCourse(course, scale.Length)), TPieceShape::Whole}};
    const Document::TCoursePieces pieces = Document::PiecesAroundOrigin(course, scale.Length);
    const bool first = pieces.First.Start != pieces.First.End;
    const bool second = pieces.Second.Start != pieces.Second.End;
    if (first && second) {
        const bool arrow = IsArrowStyle(gene.Style);
        return {{WithCourse(gene, pieces.First), arrow ? TPieceShape::Body : TPieceShape::Whole},
                {WithCourse(gene, pieces.Second), arrow ? TPieceShape::Head : TPieceShape::Whole}};
    }
    if (first || second)
        return {{WithCourse(gene, first ? pieces.First : pieces.Second), TPieceShape::Whole}};
    // Through 0 from the length to 0, or back: the gene covers nothing and is only its start.
    return {{WithCourse(gene, {gene.Start, gene.Start, false}), TPieceShape::Whole}};
}

double GeneMiddle(const TMapScale& scale, const TGene& gene)
{
    const TCourse course = Document::CourseOf(gene);
    const TCourse shape = !course.ThroughOrigin ? course
        : scale.Linear ? Document::LongerPiece(Document::PiecesAroundOrigin(course, scale.Length))
                       : Document::UnbrokenCourse(course, scale.Length);
    return (shape.Start + shape.End) / 2.0;
}

} // namespace Map
