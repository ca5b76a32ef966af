#include "farm/sales_plan.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "model/CL_AgriDefSim.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Item.h"
#include "model/CL_QuantPrix.h"
#include "model/DataSet.h"
#include "model/held_records.h"

namespace tarvel::farm {

namespace {

bool ofProduct(const CL_QuantPrix* sale, const CL_Item* product) { return sale && sale->Item == product; }

// The twenty-year index of a sale year from which its quantity is out of stock.
int soldFrom(const CL_QuantPrix& sale, int an0) { return std::max(0, sale.AnVente - an0 + 10); }

// What the product's sales bring in each simulated year they fall in.
template <class Amount>
std::array<float, kSoldYears> soldByYear(const SaleList& sales, const CL_Item* product, int an0, Amount amount) {
    std::array<float, kSoldYears> out{};
    for (const CL_QuantPrix* s : sales) {
        if (!ofProduct(s, product)) continue;
        const int j = s->AnVente - an0;
        if (j >= 0 && j < kSoldYears) out[static_cast<size_t>(j)] += amount(*s);
    }
    return out;
}

}  // namespace

bool isCarryOver(const CL_QuantPrix& sale, int an0) { return sale.AnVente == an0 + kSoldYears && sale.Prix == 0; }

// ---------------------------------------------------------------- CL_Comm

std::array<float, kSoldYears> CL_Comm::QuantiteVendue(const SaleList& sales, int an0) const {
    return soldByYear(sales, Item, an0, [](const CL_QuantPrix& s) { return s.Quantite; });
}

std::array<float, kSoldYears> CL_Comm::ValeurVendue(const SaleList& sales, int an0) const {
    return soldByYear(sales, Item, an0, [](const CL_QuantPrix& s) { return s.Quantite * s.Prix; });
}

std::array<float, kSalesPlanYears> CL_Comm::StockCumule(const SaleList& sales, int an0) const {
    std::array<float, kSalesPlanYears> s{};
    float total = 0;
    for (size_t k = 0; k < s.size(); ++k) s[k] = total += Production[k];
    for (const CL_QuantPrix* sale : sales) {
        if (!ofProduct(sale, Item)) continue;
        for (int k = soldFrom(*sale, an0); k < kSalesPlanYears; ++k) s[static_cast<size_t>(k)] -= sale->Quantite;
    }
    return s;
}

std::array<float, kSalesPlanYears> CL_Comm::ValeurStock(const SaleList& sales, int an0) const {
    std::array<float, kSalesPlanYears> v{};
    float total = 0;
    for (size_t k = 0; k < v.size(); ++k) v[k] = total += Production[k] * ValInventaire[k];
    for (const CL_QuantPrix* sale : sales) {
        if (!ofProduct(sale, Item)) continue;
        const int p = sale->AnProd - an0 + 10;
        const float unit = (p >= 0 && p < kSalesPlanYears) ? ValInventaire[static_cast<size_t>(p)] : 0.0f;
        for (int k = soldFrom(*sale, an0); k < kSalesPlanYears; ++k)
            v[static_cast<size_t>(k)] -= sale->Quantite * unit;
    }
    for (size_t k = 0; k < v.size(); ++k)
        if (v[k] < ValInventaire[k]) v[k] = 0;
    return v;
}

SaleTotal checkSaleTotal(double total, double production) {
    if (total == production) return SaleTotal::Equal;
    if (total < production) return SaleTotal::Short;
    if (total <= production + 1) return SaleTotal::Accepted;
    return SaleTotal::TooMuch;
}

bool saleFits(float quantity, float price) {
    return std::isfinite(quantity) && quantity >= 0 && std::isfinite(price) && std::isfinite(quantity * price);
}

// ---------------------------------------------------------------- SalesPlan

void SalesPlan::open(CL_Agriculteur& farm, DataSet& data) {
    farm_ = &farm;
    data_ = &data;
    an0_ = farm.firstYear();
    CreerLesComm();
}

void SalesPlan::close() {
    comms_.clear();
    farm_ = nullptr;
    data_ = nullptr;
}

const SaleList& SalesPlan::sales() const { return farm_->LesVentes; }

void SalesPlan::stored() { data_->announceFarmStore(*farm_, model::StoreKind::SalesPlan); }

void SalesPlan::CreerLesComm() {
    comms_.clear();
    if (!farm_) return;
    std::set<const CL_Item*> used;
    for (const CL_StockIni* stock : farm_->LesStocks) {
        if (!stock || !stock->Item) continue;
        CL_Comm* comm = TrouveComm(stock->Item);
        for (size_t k = 0; k < 10; ++k) {
            comm->Production[k] = comm->Reste[k] = stock->quantite[k];
            comm->ValInventaire[k] = stock->prixRevient[k];
        }
        used.insert(stock->Item);
    }
    for (const CL_QuantPrix* sale : farm_->LesVentes)
        if (sale && sale->Item && !used.count(sale->Item)) TrouveComm(sale->Item);
}

CL_Comm* SalesPlan::find(const CL_Item* product) const {
    for (const auto& c : comms_)
        if (c->Item == product) return c.get();
    return nullptr;
}

CL_Comm* SalesPlan::TrouveComm(CL_Item* product) {
    if (CL_Comm* c = find(product)) return c;
    auto comm = std::make_unique<CL_Comm>();
    comm->Item = product;
    comm->ItemId = model::identityOf(product);
    comm->NoItem = product ? product->No : -1;
    if (farm_ && farm_->Resultat && farm_->Resultat->QVProduit && product) {
        for (const CL_QuanVal* line : *farm_->Resultat->QVProduit) {
            if (!line || line->Item != product) continue;
            for (size_t j = 0; j < kSoldYears; ++j) {
                comm->Production[10 + j] = comm->Reste[10 + j] = line->Qte[j];
                comm->ValInventaire[10 + j] = product->Prix;
            }
            break;
        }
    }
    comms_.push_back(std::move(comm));
    return comms_.back().get();
}

void SalesPlan::dropComm(const CL_Comm* comm) {
    std::erase_if(comms_, [comm](const std::unique_ptr<CL_Comm>& c) { return c.get() == comm; });
}

void SalesPlan::resetRest(CL_Comm& comm) const {
    std::array<double, kSalesPlanYears> rest{};
    for (size_t k = 0; k < rest.size(); ++k) rest[k] = comm.Production[k];
    if (farm_)
        for (const CL_QuantPrix* sale : farm_->LesVentes) {
            if (!ofProduct(sale, comm.Item) || isCarryOver(*sale, an0_)) continue;
            const int k = index(sale->AnProd);
            if (k >= 0 && k < kSalesPlanYears) rest[static_cast<size_t>(k)] -= sale->Quantite;
        }
    for (size_t k = 0; k < rest.size(); ++k) comm.Reste[k] = static_cast<float>(std::max(0.0, rest[k]));
}

bool SalesPlan::restToCarry(const CL_Comm& comm) {
    return std::any_of(comm.Reste.begin(), comm.Reste.end(), [](float r) { return r > 1; });
}

int SalesPlan::saleColumn(int saleYear) const {
    const int c = saleYear - an0_ + 1;
    return c >= 1 && c <= kSoldYears ? c : 0;
}

std::vector<SalesPlan::Shown> SalesPlan::shownSales(const CL_Item* product, int productionYear) const {
    std::vector<Shown> shown;
    if (!farm_) return shown;
    int perColumn[kSoldYears + 1] = {};
    for (CL_QuantPrix* sale : farm_->LesVentes) {
        if (!ofProduct(sale, product) || sale->AnProd != productionYear) continue;
        const int c = saleColumn(sale->AnVente);
        if (c == 0 || perColumn[c] == kSaleBlocks) continue;
        shown.push_back({sale, c, ++perColumn[c]});
    }
    return shown;
}

double SalesPlan::soldOutsideGrid(const CL_Item* product, int productionYear) const {
    if (!farm_) return 0;
    std::set<const CL_QuantPrix*> shown;
    for (const Shown& s : shownSales(product, productionYear)) shown.insert(s.sale);
    double sold = 0;
    for (const CL_QuantPrix* sale : farm_->LesVentes)
        if (ofProduct(sale, product) && sale->AnProd == productionYear && !shown.count(sale) &&
            !isCarryOver(*sale, an0_))
            sold += sale->Quantite;
    return sold;
}

void SalesPlan::replaceCarryOver(const CL_Item* product, int productionYear, double rest) {
    SaleList& list = farm_->LesVentes;
    int first = -1;
    CL_Item* item = nullptr;
    for (int i = list.Count() - 1; i >= 0; --i) {
        CL_QuantPrix* sale = list[i];
        if (!ofProduct(sale, product) || sale->AnProd != productionYear || !isCarryOver(*sale, an0_)) continue;
        first = i;
        item = sale->Item;
        list.removeAt(i);
    }
    if (first >= 0 && rest > 0)
        list.insert(first, new CL_QuantPrix(item, productionYear, an0_ + kSoldYears, static_cast<float>(rest), 0));
    if (first >= 0) stored();
}

int SalesPlan::SupVentesAn(const CL_Item* product, int productionYear) {
    SaleList& list = farm_->LesVentes;
    int first = list.Count();
    const std::vector<Shown> shown = shownSales(product, productionYear);
    for (const Shown& s : shown) {
        const int i = list.indexOf(s.sale);
        first = std::min(first, i);
        list.removeAt(i);
    }
    if (!shown.empty()) stored();
    return std::min(first, list.Count());
}

void SalesPlan::insertSale(int position, CL_Item* product, int productionYear, int saleYear, float quantity,
                           float price) {
    SaleList& list = farm_->LesVentes;
    list.insert(std::clamp(position, 0, list.Count()),
                new CL_QuantPrix(product, productionYear, saleYear, quantity, price));
    stored();
}

void SalesPlan::dropCarryOvers(const CL_Item* product) {
    SaleList& list = farm_->LesVentes;
    for (int i = list.Count() - 1; i >= 0; --i)
        if (ofProduct(list[i], product) && list[i]->AnVente == an0_ + kSoldYears) list.removeAt(i);
    stored();
}

void SalesPlan::ReporterReste(const CL_Comm& comm) {
    dropCarryOvers(comm.Item);
    for (int k = 0; k < kSalesPlanYears; ++k) {
        // A year sold up to one unit over its production has nothing to carry.
        const float rest = comm.Reste[static_cast<size_t>(k)];
        if (rest > 0)
            farm_->LesVentes.add(new CL_QuantPrix(comm.Item, an0_ - 10 + k, an0_ + kSoldYears, rest, 0));
    }
    stored();
}

std::vector<std::unique_ptr<CL_QuantPrix>> SalesPlan::copies(const CL_Item* product, int fromYear, int toYear,
                                                              const double* limit, bool& refused) const {
    std::vector<std::unique_ptr<CL_QuantPrix>> made;
    refused = false;
    const int shift = toYear - fromYear;
    // What the target keeps: its sales the grid does not show.
    std::map<int, int> perSaleYear;
    std::set<const CL_QuantPrix*> replaced;
    for (const Shown& s : shownSales(product, toYear)) replaced.insert(s.sale);
    for (const CL_QuantPrix* sale : farm_->LesVentes)
        if (ofProduct(sale, product) && sale->AnProd == toYear && !replaced.count(sale)) ++perSaleYear[sale->AnVente];
    double left = limit ? *limit : 0;
    for (const Shown& s : shownSales(product, fromYear)) {
        const int saleYear = s.sale->AnVente + shift;
        if (saleColumn(saleYear) == 0) continue;
        float q = s.sale->Quantite;
        if (limit) {
            q = static_cast<float>(std::min<double>(q, std::max(0.0, left)));
            if (q <= 0) continue;
            left -= q;
        }
        if (++perSaleYear[saleYear] > kSaleBlocks) {
            refused = true;
            made.clear();
            return made;
        }
        made.push_back(std::make_unique<CL_QuantPrix>(s.sale->Item, toYear, saleYear, q, s.sale->Prix));
    }
    return made;
}

SalesPlan::Copy SalesPlan::copySales(const CL_Item* product, int fromYear, int toYear, const double* limit) {
    Copy out;
    auto made = copies(product, fromYear, toYear, limit, out.refused);
    if (out.refused) return out;
    int position = SupVentesAn(product, toYear);
    for (auto& sale : made) {
        out.copied += sale->Quantite;
        farm_->LesVentes.insert(position++, sale.release());
    }
    stored();
    return out;
}

SalesPlan::Copy SalesPlan::copyYear(CL_Comm& comm, int fromYear, int toYear, bool limited) {
    const int k = index(toYear);
    if (k < 0 || k >= kSalesPlanYears) return Copy{};
    // What the target sells besides the sales the copy replaces is not for sale again.
    const double available = comm.Production[static_cast<size_t>(k)] - soldOutsideGrid(comm.Item, toYear);
    const double limit = std::max(0.0, available);
    Copy c = copySales(comm.Item, fromYear, toYear, limited ? &limit : nullptr);
    if (c.refused) return c;
    c.rest = available - c.copied;
    comm.Reste[static_cast<size_t>(k)] = static_cast<float>(std::max(0.0, c.rest));
    replaceCarryOver(comm.Item, toYear, c.rest);
    return c;
}

bool SalesPlan::copyToLaterYears(CL_Comm& comm, int fromYear) {
    const int first = index(fromYear) + 1;
    for (int k = first; k < kSalesPlanYears; ++k) {
        bool refused = false;
        const int year = an0_ - 10 + k;
        const double limit = std::max(0.0, comm.Production[static_cast<size_t>(k)] - soldOutsideGrid(comm.Item, year));
        copies(comm.Item, fromYear, year, &limit, refused);
        if (refused) return false;
    }
    for (int k = first; k < kSalesPlanYears; ++k) copyYear(comm, fromYear, an0_ - 10 + k, true);
    return true;
}

void SalesPlan::deleteProduct(const CL_Item* product) {
    SaleList& list = farm_->LesVentes;
    for (int i = list.Count() - 1; i >= 0; --i)
        if (ofProduct(list[i], product)) list.removeAt(i);
    stored();
}

void SalesPlan::deleteAll() {
    farm_->LesVentes.clear();
    stored();
}

}  // namespace tarvel::farm
