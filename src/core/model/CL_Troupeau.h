#pragma once

#include <vector>

#include "model/CL_0.h"
#include "model/CL_Vecteur.h"
#include "model/OwnedList.h"
#include "model/record_pool.h"

struct CL_Atelier;
struct CL_Bestiaux;
struct CL_Categorie;

// An animal movement entered in the herd window.
struct CL_MvtAni : tarvel::model::PooledRecord {
    int Ligne = 0;     // the inventory line concerned
    int Type = 0;      // movement code of the herd window
    int DateMvt = 0;   // simulated year 0..9
    int Effectif = 0;  // heads
    float Info = 0;    // unit value, or another number the code gives it

    // Parameters in the order of the data file, which differs from the fields'.
    CL_MvtAni(int ligne, int dateMvt, int type, int effectif, float info)
        : Ligne(ligne), Type(type), DateMvt(dateMvt), Effectif(effectif), Info(info) {}
    CL_MvtAni(const CL_MvtAni&) = default;
};

// Inventory line of a herd: one animal kind over the years.
struct CL_InvAni : CL_0, tarvel::model::PooledRecord {
    static constexpr float kNoMaximum = 999999.0f;

    int NoAnimal = 0;
    CL_Bestiaux* Animal = nullptr;
    char Reproducteur = 'O';     // 'O' breeding stock, 'N' otherwise
    float effectif[11] = {};     // opening, then end of years 1..10
    float valeurInv[11] = {};
    float effVendu[10] = {};
    float effAchete[10] = {};
    float valVente[10] = {};
    float valAchat[10] = {};
    float effMax[10];
    float prixVenteUnitaire[10] = {};
    float valInvUnitaire[11] = {};
    // Planned purchases of each year (heads, price per head); kept in the data
    // file only as planned-purchase movements.
    float EffAAcheter[10] = {};
    float PrixAAcheter[10] = {};
    CL_Atelier* Atelier[10];     // the animal activity fed each year; null none
    int NoAtelier[10];           // -1 none

    CL_InvAni();
    // Keeps No, the kind, the breeding flag and every array; name empty.
    CL_InvAni(const CL_InvAni& o);
    CL_InvAni& operator=(const CL_InvAni&) = delete;
};

// A herd of a farm: one herd category, its inventory lines and movements.
struct CL_Troupeau : CL_0, tarvel::model::PooledRecord {
    CL_Categorie* CatBestiaux = nullptr;
    int NoCatBestiau = -1;
    CL_Vecteur<CL_InvAni> LesInvAni;
    OwnedList<CL_MvtAni> LesMvt;

    CL_Troupeau();
    // One line per animal kind of the category, in the order of `bestiaux`.
    CL_Troupeau(CL_Categorie* categorie, const CL_Vecteur<CL_Bestiaux>& bestiaux);
    CL_Troupeau(const CL_Troupeau& o);
    CL_Troupeau& operator=(const CL_Troupeau&) = delete;
    ~CL_Troupeau();

    void purgeMvt() { LesMvt.clear(); }
};

// The inventory lines of the herds, herd by herd, whose yearly `values` are not all zero.
std::vector<const CL_InvAni*> inventoryLinesWith(const OwnedList<CL_Troupeau>& herds, float (CL_InvAni::*values)[10]);
