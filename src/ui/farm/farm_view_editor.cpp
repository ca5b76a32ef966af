#include "farm/farm_view_editor.h"

#include "calc/calculation_context.h"
#include "calc/farm_calculation.h"
#include "common/error_log.h"

#include "farm/farm_entry_editor.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Item.h"

namespace tarvel::ui {

namespace section = farm::section;

std::string scheduleKind(int s) {
    switch (s) {
        case section::LongLoans: return "lt";
        case section::ShortLoans: return "ct";
        case section::Subsidies: return "sub";
        case section::Placements: return "plact";
        case section::Assets: return "immo";
        default: return {};
    }
}

namespace {

using RowCheck = bool (*)(farm::FarmGrid&, int, std::vector<farm::CheckMessage>&);

RowCheck rowCheckOf(int s) {
    switch (s) {
        case section::LongLoans: return farm::VerifLigneEmpLT;
        case section::ShortLoans: return farm::VerifLigneEmpCT;
        case section::Subsidies: return farm::VerifLigneSub;
        case section::Placements: return farm::VerifLignePlact;
        case section::Assets: return farm::VerifLigneImmo;
        default: return nullptr;
    }
}

// The product's line of the farm's computed results; null before a calculation or
// when nothing of the product was produced, sold or stocked.
const CL_QuanVal* productLine(const CL_Agriculteur& farm, const CL_Item* product) {
    if (!farm.Resultat || !farm.Resultat->QVProduit || !product) return nullptr;
    for (const CL_QuanVal* l : *farm.Resultat->QVProduit)
        if (l && l->Item == product) return l;
    return nullptr;
}

}  // namespace

FarmView FarmEntryEditor::view(bool allAssets) {
    FarmView v;
    const int s = grid_.Tag();
    if (farmWent()) return v;
    v.section = s;
    if (!farm() || s == section::None || s == section::Results) return v;
    // A cell typed into and not left yet is controlled first, as leaving it would.
    if (!DerniereCell()) return v;
    takeGridTexts();
    const int row = farm::recordRow(farmGrid_, grid_.Row());
    CL_0* object = farmGrid_.object(row);
    if (!object) return v;
    const int An0 = farm()->DefSim->An_0;
    const int openingMonth = farm()->DefSim->MDeb;

    if (RowCheck check = rowCheckOf(s)) {
        v.kind = scheduleKind(s);
        farm::SectionCheck result;
        result.ok = check(farmGrid_, row, result.messages);
        showFarmGrid();  // the check's corrections in place
        logCheck(result, !result.ok);
        if (!result.ok) {
            v.show = FarmView::Show::Errors;
            return v;
        }
        if (s == section::Assets && allAssets) {
            v.show = FarmView::Show::AllAssets;
            return v;
        }
        char& status = farm::statusOf(s, *object);
        if (status != 'N') status = 'M';
        farm::LireLigne(farmGrid_, row);
        switch (s) {
            case section::LongLoans:
                v.schedule = farm::AfficheEmpLT(static_cast<CL_EmpLT&>(*object), An0, openingMonth,
                                                sharedText("L_Emp_Total"));
                break;
            case section::ShortLoans:
                v.schedule = farm::AfficheEmpCT(static_cast<CL_EmpCT&>(*object), An0, openingMonth);
                break;
            case section::Subsidies:
                v.schedule = farm::AfficheSub(static_cast<CL_Sub&>(*object), An0, openingMonth);
                break;
            case section::Placements:
                v.schedule = farm::AffichePlact(static_cast<CL_Plact&>(*object), An0, openingMonth);
                break;
            default: v.schedule = farm::AfficheImmo(static_cast<CL_Immo&>(*object), An0, openingMonth); break;
        }
        v.show = FarmView::Show::Schedule;
        return v;
    }

    switch (s) {
        case section::FinanceSummary:
        case section::AssetSummary:
            v.check = farm::VerifGrille(farmGrid_);
            if (v.check.clearsLog) services_.log.clear();
            v.show = FarmView::Show::SummaryCheck;
            return v;
        case section::InitialStocks: {
            const farm::SectionCheck check = farm::VerifGrille(farmGrid_);
            showFarmGrid();
            logCheck(check, !check.ok);
            if (!check.ok) {
                v.show = FarmView::Show::Errors;
                return v;
            }
            LireStockIni();
            // The table shows the stocks just read, through the results of the farm's
            // copy: the farm itself changes at the store. No window but the table hears
            // of the copy's calculation.
            CL_Agriculteur* copy = draftFarm();
            if (!copy) return v;
            const calc::FarmCalculationHooks noHooks;
            calculate(draftContext(noHooks));
            StockTable& t = v.stocks;
            t.title = windowText("L_EvolStock");
            t.firstYear = An0;
            t.stocksLabel = windowText("L_Stocks");
            t.salesLabel = windowText("L_Vente");
            for (const CL_StockIni* stock : copy->LesStocks) {
                if (!stock) continue;
                StockTable::Line line{stock->Item ? stock->Item->Nom : std::string(), std::vector<float>(11, 0.0f),
                                      std::vector<float>(10, 0.0f)};
                if (const CL_QuanVal* r = productLine(*copy, stock->Item)) {
                    line.stocks.assign(r->Tab11, r->Tab11 + 11);
                    line.sales.assign(r->Val, r->Val + 10);
                }
                t.lines.push_back(std::move(line));
            }
            bindToStoredFarm();
            v.show = FarmView::Show::Stocks;
            return v;
        }
        default: return v;
    }
}

}  // namespace tarvel::ui
