#include "model/CL_Atelier.h"

#include "model/CL_Categorie.h"
#include "model/CL_Espece.h"
#include "model/CL_Item.h"

CL_Atelier::CL_Atelier() {
    initBase();
    for (float& p : PiedHa) p = 0.0f;
}

CL_Atelier::CL_Atelier(const CL_Atelier& o)
    : CL_0(o), Nature(o.Nature), NoEspece(o.NoEspece), Espece(o.Espece), NbPhase(o.NbPhase),
      NoCategorie(o.NoCategorie), DebAmor(o.DebAmor), DurAmor(o.DurAmor), Derobe(o.Derobe),
      Notes(o.Notes), Categorie(o.Categorie), V_Charge(o.V_Charge),
      V_ChargeVolume(o.V_ChargeVolume), V_Produit(o.V_Produit), V_Externalite(o.V_Externalite),
      V_EEF(o.V_EEF), V_BesTrav(o.V_BesTrav), V_ProdPied(o.V_ProdPied), V_ChPied(o.V_ChPied),
      ValInvRepro(o.ValInvRepro), ValInvAutre(o.ValInvAutre), Couleur(o.Couleur), Motif(o.Motif),
      RangAffichage(o.RangAffichage) {
    Supprimable = 1;
    Flag = ' ';
    for (int i = 0; i < kMaxPhases; ++i) PiedHa[i] = o.PiedHa[i];

    for (CL_ItemParAtelier* line : V_ChargeVolume)
        line->LigneProduit = V_Produit.trouve(line->NoProduit);

    if (o.PImmoExiste == 1) {
        PImmoExiste = 1;
        PImmo = o.PImmo;
    }
    if (o.PImmoFamExiste == 1) {
        PImmoFamExiste = 1;
        PImmoFam = o.PImmoFam;
    }
}

CL_Atelier::~CL_Atelier() {
    for (CL_Vecteur<CL_ItemParAtelier>* v : lineVectors()) v->purge();
    V_EEF.purge();
    V_BesTrav.purge();
}

void CL_Atelier::marquerUtilises() const {
    if (Categorie) Categorie->Supprimable = 0;
    if (Espece) Espece->Supprimable = 0;
    for (const CL_Vecteur<CL_ItemParAtelier>* v :
         {&V_Produit, &V_Charge, &V_Externalite, &V_ProdPied, &V_ChPied})
        for (CL_ItemParAtelier* line : *v)
            if (line->Item) line->Item->Supprimable = 0;
    for (CL_ItemParAtelier* line : V_ChargeVolume)
        if (line->Charge) line->Charge->Supprimable = 0;
}
