/* Zähler für die Café-Kasse */
int Count(void);
