#pragma once

namespace translator {

//////////////////////////////////////////////////////////////////////////////
// Purpose   : Parses one translation unit.                                 //
// Arguments : char* pszText  : text to parse                               //
//             cchText  :                                                   //
//                                                                          //
// Returns   : count of tokens read                                         //
//////////////////////////////////////////////////////////////////////////////
int Parse(const char* pszText, size_t cchText);

}  // namespace translator
