#pragma once

#include "model/CL_0.h"

struct CL_Categorie;
struct CL_SystemeUnite;
struct CL_Tva;

// Item of the dictionary: product, charge, externality, structure charge,
// miscellaneous or family receipt or expense, variable, classification value,
// dictionary shortcut. Links are kept both as numbers (stored) and pointers.
struct CL_Item : CL_0 {
    float Prix = 0.0f;
    int NoCategorie = -1;
    CL_Categorie* Categorie = nullptr;
    int NoSysteme = -1;
    CL_SystemeUnite* Systeme = nullptr;
    int NoTva = -1;
    CL_Tva* Tva = nullptr;

    // No stays -1 until insNouveau numbers the item.
    CL_Item() { initBase(); }

    // A copy to become a new item: same name, price and links, not yet numbered.
    CL_Item(const CL_Item& o)
        : CL_0(o), Prix(o.Prix), NoCategorie(o.NoCategorie), Categorie(o.Categorie),
          NoSysteme(o.NoSysteme), Systeme(o.Systeme), NoTva(o.NoTva), Tva(o.Tva) {
        initBase();
    }

    CL_Item& operator=(const CL_Item&) = default;

private:
    void initBase() {
        No = -1;
        Supprimable = 1;
        Flag = ' ';
    }
};

// Animal kind of a herd category: its category is the herd category and its
// price the unit price.
struct CL_Bestiaux : CL_Item {
    int NoOrigine = -1;                    // the kind these animals come from; -1 none
    int Donne[4] = {0, 0, 0, 0};           // kinds this kind gives; 0 where unused
    float DonnePcent[4] = {0, 0, 0, 0};    // rate of each, percent
    float ValInv = 0.0f;                   // unit inventory value

    CL_Bestiaux() = default;
    CL_Bestiaux(const CL_Bestiaux& o) = default;  // the item part is renumbered -1 by CL_Item
    CL_Bestiaux& operator=(const CL_Bestiaux&) = default;
};
