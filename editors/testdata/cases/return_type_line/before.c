/*
 * Caps a value at an upper limit: Clamp(7, 5) gives 5.
 */
#include "widget.h"

static int
Clamp(int nValue,
      int nLimit)
{
    return nValue < nLimit ? nValue : nLimit;
}
