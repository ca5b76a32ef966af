#include "model/CL_Troupeau.h"

#include <algorithm>

#include "model/CL_Categorie.h"
#include "model/CL_Item.h"
#include "model/DataSet.h"

CL_InvAni::CL_InvAni() {
    initBase();
    for (int a = 0; a < 10; ++a) {
        effMax[a] = kNoMaximum;
        Atelier[a] = nullptr;
        NoAtelier[a] = -1;
    }
}

CL_InvAni::CL_InvAni(const CL_InvAni& o)
    : CL_0(o), NoAnimal(o.NoAnimal), Animal(o.Animal), Reproducteur(o.Reproducteur) {
    Nom.clear();
    for (int a = 0; a < 11; ++a) {
        effectif[a] = o.effectif[a];
        valeurInv[a] = o.valeurInv[a];
        valInvUnitaire[a] = o.valInvUnitaire[a];
    }
    for (int a = 0; a < 10; ++a) {
        effVendu[a] = o.effVendu[a];
        effAchete[a] = o.effAchete[a];
        valVente[a] = o.valVente[a];
        valAchat[a] = o.valAchat[a];
        effMax[a] = o.effMax[a];
        prixVenteUnitaire[a] = o.prixVenteUnitaire[a];
        EffAAcheter[a] = o.EffAAcheter[a];
        PrixAAcheter[a] = o.PrixAAcheter[a];
        Atelier[a] = o.Atelier[a];
        NoAtelier[a] = o.NoAtelier[a];
    }
}

CL_Troupeau::CL_Troupeau() { initBase(); }

CL_Troupeau::CL_Troupeau(CL_Categorie* categorie, const CL_Vecteur<CL_Bestiaux>& bestiaux)
    : CL_Troupeau() {
    CatBestiaux = categorie;
    NoCatBestiau = categorie ? categorie->No : -1;
    for (CL_Bestiaux* kind : bestiaux) {
        if (!kind || kind->Categorie != categorie) continue;
        auto* line = new CL_InvAni;
        line->Animal = kind;
        line->NoAnimal = kind->No;
        line->Reproducteur = kind->DonnePcent[0] != 0 ? 'O' : 'N';
        for (int a = 0; a < 10; ++a) line->prixVenteUnitaire[a] = kind->Prix;
        for (int a = 0; a < 11; ++a) line->valInvUnitaire[a] = kind->ValInv;
        LesInvAni.insNouveau(line);
    }
}

CL_Troupeau::CL_Troupeau(const CL_Troupeau& o)
    : CL_0(o), CatBestiaux(o.CatBestiaux), NoCatBestiau(o.NoCatBestiau), LesInvAni(o.LesInvAni),
      LesMvt(o.LesMvt) {}

CL_Troupeau::~CL_Troupeau() { LesInvAni.purge(); }

std::vector<const CL_InvAni*> inventoryLinesWith(const OwnedList<CL_Troupeau>& herds, float (CL_InvAni::*values)[10]) {
    std::vector<const CL_InvAni*> lines;
    for (int h = 0; h < herds.Count(); ++h) {
        const CL_Troupeau* herd = herds[h];
        if (!herd) continue;
        for (const CL_InvAni* line : herd->LesInvAni) {
            if (!line) continue;
            const float* v = line->*values;
            if (std::any_of(v, v + 10, [](float x) { return x != 0; })) lines.push_back(line);
        }
    }
    return lines;
}
