// Planted uses for the core check in a record that has members of the program's names:
// the members pass, any other program-wide name is found. Never compiled.
#include "model/CL_Atelier.h"

void CL_Atelier::planted() {
    for (CL_ItemParAtelier* line : V_ChargeVolume) line->LigneProduit = V_Produit.trouve(line->NoProduit);
    V_BesTrav.purge();
    for (CL_Atelier* other : V_Culture) use(other);  // found
    if (V_Produit.Nbelt > V_Calendrier.Nbelt) use(this);  // found
}
