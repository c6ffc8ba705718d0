#include "Document/Document.h"

#include "Platform/Numbers.h"

namespace Document {

std::int16_t TPlasmid::Length() const
{
    const auto value = Platform::ReadIntField(LengthText);
    return value && *value > 0 ? *value : std::int16_t{0};
}

} // namespace Document
