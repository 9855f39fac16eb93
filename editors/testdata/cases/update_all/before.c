#include "widget.h"

////////////////////////////////////////////////////////////
// Purpose   : Opens the widget's file.                   //
// Arguments : lpszPath  : the file's path                //
//                                                        //
// Returns   : TRUE when it is open                       //
////////////////////////////////////////////////////////////
BOOL Open(LPCTSTR lpszPath, UINT nFlags);

////////////////////////////////////////////////////////////
// Purpose   : Closes the widget's file.                  //
// Arguments : hFile  : the file                          //
//                                                        //
// Returns   : nothing                                    //
////////////////////////////////////////////////////////////
void Close(HANDLE hFile, BOOL bFlush);

////////////////////////////////////////////////////////////
// Purpose   : Counts the widgets.                        //
// Arguments : None                                       //
// Returns   : how many there are                         //
////////////////////////////////////////////////////////////
int Count(void);
