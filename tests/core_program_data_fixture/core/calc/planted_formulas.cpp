// Planted uses for the core check: it must name exactly the lines marked "found" at
// their end, and none of the others. Never compiled.
#include "calc/planted_formulas.h"

void totalBesoins(CL_Agriculteur& farm) { totalBesoins(V_Calendrier, farm, dialogs()); }  // found
bool CompleteFormule(CL_Agriculteur& farm, int section) { return CompleteFormule(*Compil, farm, section); }  // found
void LierPasse(CL_Agriculteur& farm) { LierPasse(*Compil, ::V_Indicateur, farm); }  // found

std::string unitOf(const CL_SystemeUnite* units) {
    if (!units) return "  ";
    return isFarmLevel(resultModeOf(ModeResultat)) ? units->UTrans : units->UGlobal;  // found
}

void planted(DataSet& data, CL_Agriculteur& farm, const CalculationContext& c) {
    farm.PetitMaterielItem->Tva = TvaImmo;  // found
    std::string unit = unitOf(SysMonnaie);  // found
    for (CL_Bestiaux* kind : V_Bestiaux) use(kind);  // found
    DataSet& program = programDataSet();  // found
    if (AgriEnCours) EcritEnteteAgri(*AgriEnCours);  // found
    ES->ecrireFichier();  // found
    ::ModeResultat = 2;  // found
    /* the set's */ EnsembleEnCours = nullptr;  // found
    // The data set given, its parts and the context: never found.
    totalBesoins(c.data.V_Calendrier, farm, c.dialogs);
    LierPasse(c.compiler, data.V_Indicateur, farm);
    farm.setSmallEquipmentRate(data.TvaImmo);
    data.ModeResultat = tarvel::model::resultModeCode(farm.resultMode());
    std::string other = unitOf(data.SysMonnaie) + data_->AgriEnCours->Nom;
    CL_ES* file = data.Es;
    auto member = &DataSet::V_Produit;
    CalculationContext own = programContext(farm);
    std::string quoted = "V_Produit and SysMonnaie, ES";
    char q = '"';  // V_Produit, then programDataSet()
    int MyES = ESsay + V_ + TvaImmobilier;
}
