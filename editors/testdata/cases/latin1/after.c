/* Zähler für die Café-Kasse */
// 04/12/2002 : Zählt β-Werte.                                //
// by Ann Example
int Count(void);
