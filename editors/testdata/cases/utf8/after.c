// Größen in µm
////////////////////////////////////////////////////////////
// Purpose   : Fläche des Rechtecks in µm²                //
// Arguments : dWidth  : Breite (≥ 0)                     //
//             dHeight  : Höhe (≥ 0)                      //
//                                                        //
// Returns   : β · Breite · Höhe                          //
////////////////////////////////////////////////////////////
double Area(double dWidth, double dHeight);
