/* adds them      
 * a  : 1st          
 * b  : 2nd          
 * c  : 3rd          
 *                   
 */
int f(int a, int c, long b, int d);
