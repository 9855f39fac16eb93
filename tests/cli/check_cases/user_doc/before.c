/**
 * adds them      
 *
 * @param a  : 1st          
 *        b  : 2nd          
 *        c  : 3rd          
 *                          
 * @return their sum         
 */
int f(int a, int c, long b, int d);
