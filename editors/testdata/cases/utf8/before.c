// Größen in µm
double Area(double dWidth, double dHeight);
