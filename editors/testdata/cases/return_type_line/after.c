#include "widget.h"

////////////////////////////////////////////////////////////
// Purpose   : Keeps a value within its limit.            //
// Arguments : nValue  : the value                        //
//             nLimit  : the largest value allowed        //
//                                                        //
// Returns   : nValue, or nLimit when it is larger        //
////////////////////////////////////////////////////////////
static int
Clamp(int nValue,
      int nLimit)
{
    return nValue < nLimit ? nValue : nLimit;
}
