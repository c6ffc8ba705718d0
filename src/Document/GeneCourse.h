#pragma once
// Which way a gene runs and which stretch of the plasmid it covers. A gene runs from its start to
// its end, forward (to higher positions) when its start is below its end and backwards otherwise,
// over the stretch between them. A gene through position 0 covers the rest of the plasmid instead,
// from its higher end over the plasmid's end and position 0 to its lower one, and so runs the
// other way:
//
//   length 5000, 4800 -> 200 through 0:  forward over 4800..5000 and 0..200, 400 base pairs
//   length 5000, 200 -> 4800 through 0:  backwards over 200..0 and 5000..4800
//   length 5000, 4800 -> 200:            backwards over 4800..200, 4600 base pairs

#include "Document/Document.h"

namespace Document {

// A gene's ends in full integers, and whether it runs through position 0.
struct TCourse {
    int Start = 0;
    int End = 0;
    bool ThroughOrigin = false;
    bool operator==(const TCourse&) const = default;
};

TCourse CourseOf(const TGene& gene);
// The gene with the course's ends and flag; a course that starts where it ends is never through
// position 0.
void SetCourse(TGene& gene, TCourse course);

bool RunsForward(const TCourse& course);
// The base pairs it covers on a plasmid of the length.
int CoveredLength(const TCourse& course, int plasmidLength);

// The course as one stretch of a circle that goes on below 0: through position 0 its higher end
// lies one plasmid length lower, so that it runs from start to end without a break, as any other
// gene does; otherwise the course itself.
TCourse UnbrokenCourse(const TCourse& course, int plasmidLength);

// The two pieces of a gene through position 0 on either side of it, each running the gene's way:
// the one from the higher end to the plasmid's end and the one from 0 to the lower end. The piece
// that holds the gene's start comes first.
struct TCoursePieces {
    TCourse First;
    TCourse Second;
};
TCoursePieces PiecesAroundOrigin(const TCourse& course, int plasmidLength);
// The piece that covers more, the first when both cover as much: where a label of the gene goes.
const TCourse& LongerPiece(const TCoursePieces& pieces);

} // namespace Document
