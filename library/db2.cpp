// Music file reader and writer, and the merge.
#include "internal.h"
#include "records.h"

// Placeholders until the music file code lands, so that the program can resolve every export.
KBOOL SAVEDB(void)
{
    korv::SetLastError("Not available in this build.");
    return 0;
}

KBOOL LOADDB(const char*)
{
    korv::SetLastError("Not available in this build.");
    return 0;
}

KBOOL MERGEDB(const char*)
{
    korv::SetLastError("Not available in this build.");
    return 0;
}
