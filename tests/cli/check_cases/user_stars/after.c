/* adds them      
 * a  : 1st          
 * c  : 3rd          
 * b  : 2nd          
 * d  :              
 *                   
 */
int f(int a, int c, long b, int d);
