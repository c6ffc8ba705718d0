#pragma once
// What an inserted or deleted fragment does to the plasmid and its features, and which edits are
// refused. An insertion puts `length` base pairs at position `start`; a deletion cuts out the
// stretch start..end, end - start base pairs.
//
//   insert 10 at 100:   site 100 stays, site 101 -> 111; a gene or MCS end at 100 -> 110
//   delete 100..200:    site 100..200 goes, site 250 -> 150; a gene inside goes, one over the
//                       stretch's end moves back, one before it stays

#include "Document/Document.h"
#include "Document/GeneCourse.h"

#include <QString>
#include <optional>

namespace Document {

// Positions are worked out in full, never cut to 16 bits, so that the refusals see where a feature
// would go; an edit that passed them leaves every position within 16 bits.
struct TSpan {
    int Start = 0;
    int End = 0;
    bool operator==(const TSpan&) const = default;
};

// A site after the insertion point moves on; one at the point stays.
int SiteAfterInsert(int location, int start, int length);
// Nothing for a site in start..end (both ends included); a later one moves back.
std::optional<int> SiteAfterDelete(int location, int start, int end);

// An MCS that begins at or after the insertion point moves on whole; one that holds the point
// grows at its end.
TSpan McsAfterInsert(TSpan mcs, int start, int length);
// Nothing for an MCS within start..end; one that begins at or after the end moves back; one that
// ends in the stretch ends at its start, one that begins in it begins there, one over it shrinks.
// Start and end are weighed one by one, also for an MCS through position 0.
std::optional<TSpan> McsAfterDelete(TSpan mcs, int start, int end);

// Each end of a gene at or after the insertion point moves on, so a gene over the point grows.
TSpan GeneAfterInsert(TSpan gene, int start, int length);
// Nothing for a gene within start..end; a gene that reaches the stretch's end or beyond moves back
// by the deleted length, both ends together and none below 0; a gene before the end stays.
std::optional<TSpan> GeneAfterDelete(TSpan gene, int start, int end);
// The same for a gene through position 0 or not, on a plasmid of the length before the deletion.
// The two pieces of a gene through 0 (GeneCourse.h) follow those rules each: with one of them gone
// the gene is the other, an ordinary gene; pieces that come to meet make it a gene over the whole
// plasmid, from 0 to its end.
std::optional<TCourse> CourseAfterDelete(TCourse gene, int plasmidLength, int start, int end);

// Why the insertion cannot be made, or nothing when it can: the start within the plasmid, and the
// new length and every position that moves at most 32767.
std::optional<QString> InsertRefusal(const TDocumentData& document, int start, int length);
// Why the deletion cannot be made, or nothing when it can: start and end within the plasmid, the
// start not after the end, and at least one base pair left.
std::optional<QString> DeleteRefusal(int plasmidLength, int start, int end);

} // namespace Document
