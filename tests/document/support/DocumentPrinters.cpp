#include "DocumentPrinters.h"

#include "Document/Document.h"
#include "Document/FragmentEdits.h"
#include "Document/GeneCourse.h"
#include "Platform/Rgb.h"

namespace Document {
void PrintTo(const TSpan& span, std::ostream* os) { *os << span.Start << ".." << span.End; }

void PrintTo(const TCourse& course, std::ostream* os)
{
    *os << course.Start << " -> " << course.End << (course.ThroughOrigin ? " through 0" : "");
}

void PrintTo(const TSite& site, std::ostream* os)
{
    static constexpr const char* Holds[] = {"free", "kept", "pinned"};
    *os << site.Name.toStdString() << " at " << site.Location << (site.ShowLocation ? " shown" : "") << ", label ";
    Platform::PrintTo(site.LabelPos, os);
    *os << ' ' << Holds[static_cast<int>(site.Hold)];
    if (site.CaptionColour)
        *os << ", caption " << Platform::HexName(*site.CaptionColour).toStdString();
}
} // namespace Document
