#include "Genbank/FeatureStyles.h"

namespace Genbank {

std::int16_t StyleForType(const QString& type)
{
    if (type == u"CDS")
        return 1;
    if (type == u"gene")
        return 0;
    if (type == u"promoter")
        return 3;
    if (type == u"terminator")
        return 5;
    if (type == u"rep_origin")
        return 7;
    return 6;
}

} // namespace Genbank
