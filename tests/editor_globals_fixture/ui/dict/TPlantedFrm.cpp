// A window, not an editor: it may reach the program's data.
void TPlantedFrm::open() { editor_.open(V_Produit, programDataSet(), AgriEnCours); }
