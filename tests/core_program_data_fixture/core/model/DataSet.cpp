// Planted: the file that defines the program-wide names names them freely. Never compiled.
#include "model/DataSet.h"

CL_Vecteur<CL_Item>& V_Produit = programDataSet().V_Produit;
CL_Agriculteur*& AgriEnCours = programDataSet().AgriEnCours;
