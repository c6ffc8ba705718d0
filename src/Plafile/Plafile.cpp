#include "Plafile/Plafile.h"

// Reading and writing map files come with the file work.
namespace Plafile {

void WritePlaFile(const QString&) { throw EInOutError(QStringLiteral("Saving is not available yet")); }

void ReadPlaFile(const QString&) { throw EInOutError(QStringLiteral("Opening is not available yet")); }

} // namespace Plafile
