#pragma once

#include "model/CL_Vecteur.h"
#include "model/binary_io.h"
#include "model/record_pool.h"

struct CL_Item;

// One sale of the sales plan of stored products.
struct CL_QuantPrix : tarvel::model::PooledRecord {
    int NoItem = -1;
    CL_Item* Item = nullptr;
    int AnProd = 0;    // calendar year of production
    int AnVente = 0;   // calendar year of sale; An_0 + 10 carries over beyond the simulation
    float Quantite = 0;
    float Prix = 0;    // 0 when the sales plan makes it

    CL_QuantPrix() = default;
    CL_QuantPrix(CL_Item* produit, int anProd, int anVente, float quantite, float prix);
    // The number is taken from the source's product as it is now.
    CL_QuantPrix(const CL_QuantPrix& o);
    CL_QuantPrix& operator=(const CL_QuantPrix&) = delete;

    void Ecrire(tarvel::io::BinaryWriter& w) const;
    // Reads the record; the product is found by number in `produits`, null when none.
    void Lire(tarvel::io::BinaryReader& r, const CL_Vecteur<CL_Item>& produits);
};
