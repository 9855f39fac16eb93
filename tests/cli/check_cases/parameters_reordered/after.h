#pragma once

namespace translator {

//////////////////////////////////////////////////////////////////////////////
// Purpose   : Parses one translation unit.                                 //
// Arguments : nLength  : number of characters in pszText                   //
//             char* pszText  : text to parse                               //
//                                                                          //
// Returns   : count of tokens read                                         //
//////////////////////////////////////////////////////////////////////////////
int Parse(int nLength, const char* pszText);

}  // namespace translator
