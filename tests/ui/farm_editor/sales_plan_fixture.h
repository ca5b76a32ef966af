#pragma once

#include "core/calc/farm_calculation_fixture.h"

// A farm of 2020 growing wheat every year, with 50 of the 2019 harvest in store at 150,
// computed once.
class StoredWheatFarm : public FarmCalculationTest {
protected:
    void SetUp() override {
        FarmCalculationTest::SetUp();
        CL_Atelier* crop = activity(V_Culture, "Wheat", 15, 1);
        line(crop->V_Produit, ble, {10});
        cropRow(crop, Years(10, 1000.0f));
        auto* stock = new CL_StockIni;
        stock->Item = ble;
        stock->NoItem = ble->No;
        stock->quantite[9] = 50;
        stock->prixRevient[9] = 150;
        farm->LesStocks.insNouveau(stock);
        tarvel::calc::CalculAgri(*farm);
    }
};
