//----------------------------------------------------------------------------
// 04/12/2002 : Reset added                                                 //
//----------------------------------------------------------------------------
// changed by Your Name
#include "Parser.h"

//////////////////////////////////////////////////////////////////////////////
// Purpose   : Parses one translation unit.                                 //
// Arguments : char* pszText  : text to parse                               //
//             nLength  : number of characters in pszText                   //
//                                                                          //
// Returns   : count of tokens read                                         //
//////////////////////////////////////////////////////////////////////////////
int Parse(const char* pszText, int nLength)
{
    return Count(pszText, nLength);
}

//////////////////////////////////////////////////////////////////////////////
// Purpose   : Counts the tokens.                                           //
// Arguments : char* pszText  : the text                                    //
//             cchText  :                                                   //
//                                                                          //
// Returns   : the count                                                    //
//////////////////////////////////////////////////////////////////////////////
int Count(const char* pszText, size_t cchText)
{
    return nLength;
}

//////////////////////////////////////////////////////////////////////////////
// Purpose   : Forgets what was read.                                       //
// Arguments : None                                                         //
// Returns   : nothing                                                      //
//////////////////////////////////////////////////////////////////////////////
void Reset()
{
}
