/*
 * Declares Width and Resize, two functions that each return an int.
 */
#include "widget.h"

int Width(void);

int Resize(int nWidth, int nHeight);
