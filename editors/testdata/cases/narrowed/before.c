/*
 * Width returns a constant; Resize returns 0 for a positive product, otherwise -1.
 */
#include "widget.h"

int Width(void)
{
    return 640;
}

int Resize(int nWidth,
           int nHeight)
{
    return nWidth * nHeight > 0 ? 0 : -1;
}
