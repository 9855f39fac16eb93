/**
 * adds them      
 *
 * @param a  : 1st          
 *        c  : 3rd          
 *        b  : 2nd          
 *        d  :              
 *                          
 * @return their sum         
 */
int f(int a, int c, long b, int d);
