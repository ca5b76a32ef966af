#pragma once

#include <initializer_list>
#include <utility>

#include "model/CL_Atelier.h"
#include "model/CL_Item.h"
#include "model/CL_Tendance.h"
#include "model/DataSet.h"

// A quantity scenario over the products of every crop, added to the program's
// scenarios: each pair gives a letter's place (A = 0) and its percentage.
inline CL_Tendance* cropQuantityScenario(const char* name, std::initializer_list<std::pair<int, float>> letters) {
    auto* scenario = new CL_Tendance;
    scenario->Nom = name;
    for (CL_Atelier* crop : V_Culture) {
        if (!crop) continue;
        for (CL_ItemParAtelier* product : crop->V_Produit) {
            if (!product || !product->Item) continue;
            auto* d = new CL_Delta;
            d->Item = product->Item;
            d->NoItem = product->Item->No;
            d->Atelier = crop;
            d->NoAtelier = crop->No;
            d->Nature = 15;
            for (const auto& [letter, percent] : letters) d->Pcent[letter] = percent;
            scenario->Lines->insNouveau(d);
        }
    }
    V_ScenQProd.insNouveau(scenario);
    return scenario;
}
