////////////////////////////////////////////////////////////
// Purpose   : Adds two numbers.                          //
// Arguments : a  : the first                             //
//             b  : the second                            //
//                                                        //
// Returns   : their sum                                  //
////////////////////////////////////////////////////////////
int Add(int a, int b);
