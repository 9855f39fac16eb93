/*
 * Declares only Width, without the Resize that before.c also has.
 */
#include "widget.h"

int Width(void);
