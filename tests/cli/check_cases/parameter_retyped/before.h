#pragma once

namespace translator {

//////////////////////////////////////////////////////////////////////////////
// Purpose   : Parses one translation unit.                                 //
// Arguments : char* pszText  : text to parse                               //
//             nLength  : number of characters in pszText                   //
//                                                                          //
// Returns   : count of tokens read                                         //
//////////////////////////////////////////////////////////////////////////////
int Parse(const wchar_t* pszText, int nLength);

}  // namespace translator
