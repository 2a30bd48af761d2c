#include "DefinitionFile.h"

// Placeholder bodies; the real reader and writer follow.
void WriteDefinitionFile(const std::string&, const TCharPattern&, FontMode)
{
    throw EInOutError(5, "File access denied");
}

void ReadDefinitionFile(const std::string&, TCharPattern&, FontMode&)
{
    throw EInOutError(2, "File not found");
}
