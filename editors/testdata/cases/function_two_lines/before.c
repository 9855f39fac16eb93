/*
 * Declares Open, which returns BOOL, with its two parameters on separate lines.
 */
#include "widget.h"

BOOL Open(LPCTSTR lpszPath,
          UINT nFlags);
