#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/CL_0.h"
#include "model/CL_BesTrav.h"
#include "model/CL_Vecteur.h"

struct CL_Item;
struct CL_Categorie;
struct CL_Espece;

// One line of an activity: an item with one value per phase (its quantity per
// unit of the activity, or per plant on the per-plant lines). On a line of
// charges by volume the charge follows the quantity of a product line of the
// same activity, referred to by that line's No.
struct CL_ItemParAtelier : CL_0 {
    CL_Item* Item = nullptr;                       // ordinary lines
    CL_ItemParAtelier* LigneProduit = nullptr;     // charges by volume: the product line
    CL_Item* Charge = nullptr;                     // charges by volume: the charge
    int NoItem = 0;
    int NoCharge = 0;
    int NoProduit = 0;                             // No of the product line followed
    std::vector<float> Valeurs;                    // NbPhase of the activity; empty: none

    CL_ItemParAtelier() { initBase(); }
    // Keeps the number and the links; the values are the line's own copy.
    CL_ItemParAtelier(const CL_ItemParAtelier&) = default;
    CL_ItemParAtelier& operator=(const CL_ItemParAtelier&) = default;
};

// Advance of an activity: a run of months carrying one value. Months are
// counted over the whole life of the activity: month m of phase p is
// (p - 1) x 12 + m.
struct CL_EEF : CL_0 {
    int Debut = 0;
    int Fin = 0;
    float Valeur = 0.0f;

    CL_EEF() { initBase(); }
    // months m1 to m2 (1 to 12) of phase p.
    CL_EEF(int p, int m1, int m2, float valeur)
        : Debut((p - 1) * 12 + m1), Fin((p - 1) * 12 + m2), Valeur(valeur) {
        initBase();
    }
    CL_EEF(const CL_EEF& o) : CL_0(), Debut(o.Debut), Fin(o.Fin), Valeur(o.Valeur) { initBase(); }
    CL_EEF& operator=(const CL_EEF&) = default;

    // The phase and the two months of the run, both expressed in the phase of
    // the first month: a run crossing into the next phase ends after month 12.
    void DonneAnMois(int& phase, int& moisDebut, int& moisFin) const {
        int q = (Debut - 1) / 12;
        phase = q + 1;
        moisDebut = Debut - 12 * q;
        moisFin = Fin - 12 * q;
    }
};

// Activity: a crop (15), an animal activity (14), a perennial (16) or a
// pluriannual crop (17), with its lines per phase, advances, labour needs and,
// for perennials, planting density, per-plant lines and immobilised production.
struct CL_Atelier : CL_0 {
    static constexpr int kMaxPhases = 40;

    int Nature = 0;
    int NoEspece = 0;
    CL_Espece* Espece = nullptr;           // perennials only
    int NbPhase = 0;                       // length of every per-phase array
    int NoCategorie = 0;                   // 0 for perennials
    int DebAmor = 0;
    int DurAmor = 0;
    char Derobe = 0;                       // 1: catch crop
    char PImmoExiste = 0;
    char PImmoFamExiste = 0;
    std::string Notes;
    CL_Categorie* Categorie = nullptr;
    CL_Vecteur<CL_ItemParAtelier> V_Charge;
    CL_Vecteur<CL_ItemParAtelier> V_ChargeVolume;
    CL_Vecteur<CL_ItemParAtelier> V_Produit;
    CL_Vecteur<CL_ItemParAtelier> V_Externalite;
    CL_Vecteur<CL_EEF> V_EEF;              // advances
    CL_Vecteur<CL_BesTrav> V_BesTrav;      // labour needs, one per calendar
    CL_Vecteur<CL_ItemParAtelier> V_ProdPied;
    CL_Vecteur<CL_ItemParAtelier> V_ChPied;
    float PiedHa[kMaxPhases];              // plants per hectare per phase
    std::vector<float> PImmo;              // NbPhase values when PImmoExiste is 1
    std::vector<float> PImmoFam;           // NbPhase values when PImmoFamExiste is 1
    float ValInvRepro = 0.0f;
    float ValInvAutre = 0.0f;

    // Display settings of the labour graph; not stored in the data file.
    int Couleur = -1;
    int Motif = -1;
    int RangAffichage = 0;

    CL_Atelier();
    // Deep copy keeping the source's number: every line, advance, labour need
    // and immobilised-production array is the copy's own; dictionary links are
    // shared; charges by volume follow the copied product lines.
    CL_Atelier(const CL_Atelier& o);
    CL_Atelier& operator=(const CL_Atelier&) = delete;
    ~CL_Atelier();

    // Clears Supprimable on everything the activity uses: its category, its
    // species and the items and charges of its lines.
    void marquerUtilises() const;

    // The six line vectors, in the order the data file stores them.
    std::array<CL_Vecteur<CL_ItemParAtelier>*, 6> lineVectors() {
        return {&V_Produit, &V_Charge, &V_ChargeVolume, &V_Externalite, &V_ProdPied, &V_ChPied};
    }
};
