#pragma once

#include "model/CL_0.h"
#include "model/CL_Vecteur.h"
#include "model/binary_io.h"
#include "model/record_pool.h"

namespace tarvel {
class ErrorLog;
}

struct CL_Item;

// Stock policy of one product of a farm.
struct CL_PolStock : CL_0, tarvel::model::PooledRecord {
    int NoItem = -1;
    CL_Item* Item = nullptr;
    float PcentStock = 0;     // percent of each year's production put in store
    float MaxiStockable = 0;  // largest quantity stored in a year
    float Prix = 0;           // percent of the year's price when sold the next year
    float PcentDecote = 0;    // percent written down at the balance date

    CL_PolStock() { Flag = ' '; }
    // The number is taken from the linked product.
    CL_PolStock(const CL_PolStock& o);
    CL_PolStock& operator=(const CL_PolStock&) = delete;

    void Raz();
    // Checks a stored percentage read for this policy: above 100 the log gets the line of
    // the product's name followed by " % Stocké > 100" and the check fails.
    bool Controle(float pcentStock, tarvel::ErrorLog& log) const;
    void Ecrire(tarvel::io::BinaryWriter& w) const;
    // Reads the record and links the product of that number in `produits`, none when absent.
    void Lire(tarvel::io::BinaryReader& r, const CL_Vecteur<CL_Item>& produits);
};
