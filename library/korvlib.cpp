#include "korvlib.h"

int16_t WEP(int16_t) { return 1; }
int16_t LIBMAIN(uint16_t, uint16_t, uint16_t, const char*) { return 1; }
