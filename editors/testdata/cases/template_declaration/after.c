#include "widget.h"

////////////////////////////////////////////////////////////
// Purpose   : Gives the larger of two values.            //
// Arguments : a  : the first value                       //
//             b  : the second value                      //
//                                                        //
// Returns   : a or b, whichever is larger                //
////////////////////////////////////////////////////////////
template <typename T>
T Larger(T a, T b);
