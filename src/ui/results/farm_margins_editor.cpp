#include "results/farm_margins_editor.h"

#include "calc/calculation_context.h"
#include "common/CL_Trad.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/DataSet.h"

namespace tarvel::ui {

namespace {


calc::FarmMarginTexts texts() {
    return {sharedOr(&CL_Trad::L_Produit, "Produits"), sharedOr(&CL_Trad::L_Charge, "Charges"),
            sharedOr(&CL_Trad::L_Marge, "Marge"), messageOrKey("AgriAtelierMargeFrm", "L_TotProd"),
            messageOrKey("AgriAtelierMargeFrm", "L_TotCharge")};
}

}  // namespace

void showTable(const CellTable& table, platform::GridModel& grid) {
    grid.setColCount(table.ColCount);
    grid.setRowCount(table.RowCount);
    for (int r = 0; r < table.RowCount; ++r)
        for (int c = 0; c < table.ColCount; ++c) grid.setCell(c, r, table.cell(c, r));
}

std::string farmMarginsCsvTitle() { return sharedOr(&CL_Trad::L_Marge, "Marge"); }

std::string activityWord() { return sharedOr(&CL_Trad::L_Atelier, "Atelier"); }

CL_Agriculteur* FarmActivityChoice::farm() const {
    return model::stillThere(filled_, services_.data, farm_, farmNo_) ? farm_ : nullptr;
}

void FarmActivityChoice::fill(CL_Agriculteur* farm) {
    list_.Clear();
    farm_ = farm;
    farmNo_ = farm ? farm->No : 0;
    filled_.see(services_.data);
    if (!farm) {
        herds_.clear();
        return;
    }
    for (const calc::FarmActivityEntry& e : calc::RemplirChLBAteliers(*farm, herds_))
        list_.Add(e.name, platform::Payload::of(e.atelier));
}

std::vector<const CL_Atelier*> FarmActivityChoice::ticked() const {
    std::vector<const CL_Atelier*> chosen;
    for (int i = 0; i < list_.Count(); ++i)
        if (list_.Checked(i))
            if (const CL_Atelier* a = list_.Objects<CL_Atelier>(i)) chosen.push_back(a);
    return chosen;
}

std::unique_ptr<calc::FarmMarginQuantities> FarmActivityChoice::quantities() {
    // The entries point into the data read before, or into a farm removed: they go with them.
    if (farm_ && !farm()) clear();
    if (!farm_) return nullptr;
    return calc::MargeAteliers(services_.calculation(*farm_), ticked(), activityWord());
}

void FarmActivityChoice::clear() {
    list_.Clear();
    herds_.clear();
    farm_ = nullptr;
}

FarmMarginsView::FarmMarginsView(DataSet& data) : data_(data), set_(data) {}

void FarmMarginsView::set(CL_Agriculteur* farm, std::unique_ptr<calc::FarmMarginQuantities> quantities,
                          int decimals) {
    farm_ = farm;
    farmNo_ = farm ? farm->No : 0;
    set_.see(data_);
    quantities_ = std::move(quantities);
    decimals_ = decimals;
    totals_ = {};
    table_ = CellTable();
}

bool FarmMarginsView::dropIfReplaced() {
    if (model::stillThere(set_, data_, farm_, farmNo_)) return false;
    close();
    return true;
}

void FarmMarginsView::activate() {
    if (dropIfReplaced() || !farm_ || !quantities_) return;
    totals_ = calc::Valoriser(*farm_, *quantities_);
    detailShown_ = true;
    show();
}

void FarmMarginsView::toggle() {
    if (dropIfReplaced() || !farm_ || !quantities_) return;
    detailShown_ = !detailShown_;
    show();
}

void FarmMarginsView::show() {
    const int firstYear = farm_->DefSim ? farm_->DefSim->An_0 : 0;
    table_ = detailShown_ ? calc::AfficherDetail(*quantities_, totals_, data_.V_CatCharge, texts(), decimals_, firstYear)
                          : calc::AfficherSynthese(*quantities_, totals_, texts(), firstYear);
}

std::string FarmMarginsView::toggleCaption() const {
    return messageOrKey("AgriAtelierMargeFrm", detailShown_ ? "L_Synthese" : "L_Detail");
}

void FarmMarginsView::close() {
    quantities_.reset();
    farm_ = nullptr;
    table_ = CellTable();
}

}  // namespace tarvel::ui
