// Planted uses for the editor check: it must name exactly the lines marked
// "found" at their end, and none of the others. Never compiled.
#include "dict/planted_editor.h"

void PlantedEditor::reads(DataSet& data, CL_Agriculteur& farm) {
    int n = V_Produit.Nbelt;  // found
    DataSet& d = programDataSet();  // found
    DataSet& e = Donnees ();  // found
    if (AgriEnCours) n++;  // found
    CL_SystemeUnite* s = SysMonnaie;  // found
    ES->ecrireFichier();  // found
    Compil->EcritProg(p);  // found
    auto c = tarvel::calc::programContext(farm);  // found
    for (CL_Tva* t : ::V_Tva) n++;  // found
    bool set = ModeResultat == 3;  // found
    /* a note */ TvaDefaut = t;  // found
    call(n, EnsembleEnCours);  // found
    n = MDebEnCours + (TvaImmo != nullptr) + (ConversionEnCours != nullptr);  // found
    /* a comment
       that names V_Produit and AgriEnCours
       over three lines */ n += ::SysMonnaie != nullptr;  // found
    n += data.V_Produit.Nbelt + data_.V_Charge.Nbelt + d->V_Tva.Nbelt;
    farm = *services_.data.AgriEnCours;
    auto member = &DataSet::V_Produit;
    CL_ES* file = data.Es;
    CL_Compil& compiler = *data.Compilateur;
    TV_Items.Clear();
    myES = ESsay + V_;
    std::string quoted = "a\"V_Produit\" and SysMonnaie";
    char q = '"';  // V_Produit, then programDataSet()
    std::string path = "c:\\V_Produit";
    /* V_Produit */ n += data.TvaDefaut != nullptr;
}
