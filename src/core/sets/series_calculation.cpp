#include "sets/series_calculation.h"

#include "calc/farm_calculation.h"
#include "farm/long_series.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Agriculteur.h"

namespace tarvel::sets {

CL_Agriculteur* CalculSerie(CL_Agriculteur& farm, DataSet& data, int last,
                            const std::function<void(CL_Agriculteur&)>& compute) {
    CL_Agriculteur* target = farm::completeSeries(farm, data, last);
    if (!target) return nullptr;
    CL_Agriculteur& head = farm::seriesHead(farm);
    const int decades = last < 0 ? (head.LstSerie ? head.LstSerie->Count() : 1) : last + 1;
    const CL_Agriculteur* previous = nullptr;
    for (int k = 0; k < decades; ++k) {
        CL_Agriculteur* f = farm::seriesFarm(head, k);
        if (!f) return nullptr;
        f->NoSerie = k;
        if (previous && previous->Resultat) f->TresoIni = previous->Resultat->SoldeCumule[9];
        if (compute)
            compute(*f);
        else
            calc::CalculAgri(*f);
        previous = f;
    }
    return target;
}

}  // namespace tarvel::sets
