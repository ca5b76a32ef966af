#include "results/farm_margins_editor.h"

#include <algorithm>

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

void FarmActivityChoice::fill(CL_Agriculteur* farm) {
    list_.Clear();
    farm_.hold(farm, services_.data);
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
        if (list_.Checked(i) && entryThere(i)) chosen.push_back(list_.Objects<CL_Atelier>(i));
    return chosen;
}

std::unique_ptr<calc::FarmMarginQuantities> FarmActivityChoice::quantities() {
    // The entries point into the data read before, or into a farm removed: they go with them.
    CL_Agriculteur* farm = this->farm();
    if (!farm) {
        clear();
        return nullptr;
    }
    return calc::MargeAteliers(services_.calculation(*farm), ticked(), activityWord());
}

void FarmActivityChoice::followData(const model::DataMoved& moved) {
    if (!farm_.id()) return;
    if (!farm()) {
        clear();
        return;
    }
    if (!moved.lost({model::RecordKind::Activity})) return;
    for (int i = list_.Count() - 1; i >= 0; --i)
        if (!entryThere(i)) list_.Delete(i);
}

bool FarmActivityChoice::entryThere(int i) const {
    const CL_Atelier* a = list_.Objects<CL_Atelier>(i);
    // A herd's pseudo-activity is the choice's own; an activity of the dictionary is
    // found again, one deleted since the fill is not.
    const bool own = std::any_of(herds_.begin(), herds_.end(), [a](const auto& h) { return h.get() == a; });
    return a && (own || model::foundAgain(services_.data, a, list_.data(i).recordId()));
}

void FarmActivityChoice::clear() {
    list_.Clear();
    herds_.clear();
    farm_.letGo();
}

FarmMarginsView::FarmMarginsView(DataSet& data)
    : data_(data), follower_(data_, "farm margins", [this](const model::DataMoved&) {
          if (farm_.id() && !farm_.find(data_)) close();
      }) {}

void FarmMarginsView::set(CL_Agriculteur* farm, std::unique_ptr<calc::FarmMarginQuantities> quantities,
                          int decimals) {
    farm_.hold(farm, data_);
    quantities_ = std::move(quantities);
    decimals_ = decimals;
    totals_ = {};
    table_ = CellTable();
}

void FarmMarginsView::activate() {
    if (!farm_.find(data_) || !quantities_) return;
    totals_ = calc::Valoriser(*farm_.find(data_), *quantities_);
    detailShown_ = true;
    show();
}

void FarmMarginsView::toggle() {
    if (!farm_.find(data_) || !quantities_) return;
    detailShown_ = !detailShown_;
    show();
}

void FarmMarginsView::show() {
    const CL_Agriculteur* farm = farm_.find(data_);
    const int firstYear = farm ? farm->firstYear() : 0;
    table_ = detailShown_ ? calc::AfficherDetail(*quantities_, totals_, data_.V_CatCharge, texts(), decimals_, firstYear)
                          : calc::AfficherSynthese(*quantities_, totals_, texts(), firstYear);
}

std::string FarmMarginsView::toggleCaption() const {
    return messageOrKey("AgriAtelierMargeFrm", detailShown_ ? "L_Synthese" : "L_Detail");
}

void FarmMarginsView::close() {
    quantities_.reset();
    farm_.letGo();
    table_ = CellTable();
}

}  // namespace tarvel::ui
