#include "widget.h"

int Width(void)
{
    return 640;
}

////////////////////////////////////////////////////////////
// Purpose   : Resizes the widget.                        //
// Arguments : nWidth  : the new width                    //
//             nHeight  : the new height                  //
//                                                        //
// Returns   : 0 once it is resized                       //
////////////////////////////////////////////////////////////
int Resize(int nWidth,
           int nHeight)
{
    return nWidth * nHeight > 0 ? 0 : -1;
}
