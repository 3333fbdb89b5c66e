// dBase III export.
#include "internal.h"
#include "records.h"

// Placeholder until the export lands, so that the program can resolve every export.
KBOOL EXPORTTODBASE(const char*)
{
    korv::SetLastError("Not available in this build.");
    return 0;
}
