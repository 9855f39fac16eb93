#include "lexer.h"

//////////////////////////////////////////////////////////////////////////////
// Purpose   : Reads the next token.                                        //
// Arguments : lexer *lx  : the lexer                                       //
//             flags  : how to read                                         //
//                                                                          //
// Returns   : the token's position                                         //
//////////////////////////////////////////////////////////////////////////////
static int
next_token(struct lexer *lx,
           int flags, int *err)
{
    return lx->pos + flags;
}
