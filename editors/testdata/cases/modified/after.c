#include "widget.h"

int Width(void);

////////////////////////////////////////////////////////////
// Purpose   : Resizes the widget.                        //
// Arguments : nWidth  : the new width                    //
//             nHeight  : the new height                  //
//                                                        //
// Returns   : 0 once it is resized                       //
////////////////////////////////////////////////////////////
int Resize(int nWidth, int nHeight);
