#pragma once

namespace translator {

//////////////////////////////////////////////////////////////////////////////
// Purpose   : Parses one translation unit.                                 //
// Arguments : char* pszText  : text to parse                               //
//                                                                          //
// Returns   : count of tokens read                                         //
//////////////////////////////////////////////////////////////////////////////
int Parse(const char* pszText);

}  // namespace translator
