// The valuation steps of the farm calculation. Their bodies are the next stage of the
// calculation; until then each leaves the results untouched.

#include "calc/farm_values.h"

namespace tarvel::calc {

void CalculEEF(CL_Agriculteur&) {}
void CalculAvanceProdImmo(CL_Agriculteur&) {}
void PurgerVentes(CL_Agriculteur&) {}
void CalculProduitsCharges(CL_Agriculteur&, int) {}
void TotaliserListe(CL_Vecteur<CL_Formule>&, CL_Vecteur<CL_QuanVal>&, int, float*, CL_Vecteur<CL_QuanVal>&,
                    float*) {}
void CalculTva(CL_Agriculteur&, const CL_TvaEntIni*) {}
void CalculSoldeTresorerie(CL_Agriculteur&, int) {}
void CalculBilan(CL_AgriRes&, CL_Agriculteur&) {}

}  // namespace tarvel::calc
