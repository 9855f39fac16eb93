#include "widget.h"

////////////////////////////////////////////////////////////
// Purpose   : Opens the widget's file.                   //
// Arguments : lpszPath  : the file's path                //
//             nFlags  : how to open it                   //
//                                                        //
// Returns   : TRUE when it is open                       //
////////////////////////////////////////////////////////////
BOOL Open(LPCTSTR lpszPath,
          UINT nFlags);
