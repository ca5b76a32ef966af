#pragma once

#include <string>

#include "common/error_log.h"
#include "farm/schedule_dates.h"
#include "model/CL_Immo.h"

// Depreciation of fixed assets and their purchase and sale by month.
namespace tarvel::farm {

// Why the asset cannot be depreciated, or "" when it can.
ScheduleProblem assetProblem(const CL_Immo& asset);

// A sale date (AVente not 0) means the asset is sold.
inline bool isSold(const CL_Immo& asset) { return asset.AVente != 0; }

// The VAT rate of an asset, percent (0 when it has none).
float assetVatRate(const CL_Immo& asset);

// A fixed asset over the ten simulated years.
struct AssetYears {
    bool valid = false;
    bool inSimulation = true;   // false when sold before the first simulated year
    float depreciation[10] = {};
    float residual[11] = {};    // book value: opening, then at the end of each year
    int purchaseYear = 0;       // DecalageAn of the purchase and of the sale
    int saleYear = 0;
};

// Sets asset.ValResiduelle (book value at the sale, 0 without one) and, for type 'N',
// asset.Duree = 10. Declining balance ('D') switches to spreading the rest evenly once its
// amount falls below ValAchat / Duree; linear ('L'); none ('N'); other types give zeros.
// The month of purchase is depreciated, the month of sale is not.
AssetYears AmortissementImmo(CL_Immo& asset, int An0, int openingMonth, ErrorLog& log = errorLog());

// Purchase and sale by calendar month from January of An0. The purchase month is always
// given; amounts only inside the 120 months. The sale month is given only when the asset
// has a sale price (left as the caller gave it otherwise).
void EcheancierImmoMois(const CL_Immo& asset, int An0, int& saleMonth, float& saleAmount, float& saleVat,
                        int& purchaseMonth, float& purchaseAmount, float& purchaseVat);

}  // namespace tarvel::farm
