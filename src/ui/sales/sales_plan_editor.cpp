#include "sales/sales_plan_editor.h"

#include <algorithm>
#include <cmath>

#include "calc/farm_values.h"
#include "common/CL_Trad.h"
#include "common/dialogs.h"
#include "datafile/CL_ES.h"
#include "farm/farm_sections.h"
#include "forms/cell_texts.h"
#include "forms/record_editors.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Item.h"
#include "model/CL_QuantPrix.h"
#include "model/CL_SystemeUnite.h"
#include "model/DataSet.h"
#include "model/held_records.h"

namespace tarvel::ui {

using farm::CL_Comm;
using farm::SaleTotal;

// Named, not anonymous: the unity build puts other editors' helpers beside these.
namespace sales_plan_local {

constexpr const char* kSection = "CommercialisationFrm";
constexpr int kProdCols = 21, kCommCols = 11;
constexpr int kCommRows = 3 * farm::kSaleBlocks + 1;
constexpr int kRowProduction = 1, kRowValue = 2, kRowRest = 3;

std::string text(const char* key, const char* fallback) { return messageOr(kSection, key, fallback); }

Dialogs::Answer tell(const std::string& message, const std::string& caption, Dialogs::Buttons buttons,
                     Dialogs::Icon icon) {
    return dialogs().message(message, caption, buttons, icon);
}

void inform(const char* key, const char* fallback) {
    tell(text(key, fallback), "", Dialogs::Buttons::Ok, Dialogs::Icon::Information);
}

std::string impossible() { return sharedOr(&CL_Trad::L_Impo, "Impossible"); }

void tellSoldOverProduction() {
    tell(text("L_VenteSupProd", "vente > production"), impossible(), Dialogs::Buttons::Ok, Dialogs::Icon::Error);
}

// Without a current product the user is told to choose one first.
bool productChosen(const CL_Comm* comm) {
    if (!comm) inform("L_PasProd", "Choisir un produit");
    return comm != nullptr;
}

// A product's name and its unit of transaction.
std::string labelOf(const CL_Item& product) {
    return product.Nom + "  " + (product.Systeme ? product.Systeme->UTrans : std::string());
}

// 0 as an empty cell; quantities and values without decimals.
std::string quantityText(float x) { return x == 0 ? std::string() : forms::Aff(x, 0); }
// A price with two decimals when it has a fractional part.
std::string priceText(float x) {
    if (x == 0) return {};
    return forms::Aff(x, x == std::trunc(x) ? 0 : 2);
}

// The totals of the questions, as a general float-to-text form does.
std::string number(double x) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", x);
    return buf;
}

// The inventory values per unit of the production grid (columns 11 to 20).
constexpr forms::NumberField kValueField = forms::decimalField(0);
// A quantity or a price of a sale.
constexpr forms::NumberField kSaleField = forms::decimalField(0);
bool valueCell(int col, int row) { return row == kRowValue && col >= 11 && col <= 20; }

// An inventory value that is no number within its field: the user is told, true.
bool refusesValue(const platform::GridModel& g, int col) {
    const forms::CellNumber n = forms::readCellNumber(g.Cells(col, kRowValue), kValueField);
    if (n.ok()) return false;
    const forms::NumberRefusal r = forms::numberRefusal(n.error);
    tell(forms::numberRefusalText(messageOr(forms::kNumberTextSection, r.key, r.fallback), n.error, kValueField),
         sharedOr(&CL_Trad::L_Erreur, "Erreur"), Dialogs::Buttons::Ok, Dialogs::Icon::Error);
    return true;
}

bool quantityRow(int row) { return row >= 1 && row % 3 == 1; }
bool priceRow(int row) { return row >= 1 && row % 3 == 2; }
bool valueRow(int row) { return row >= 1 && row % 3 == 0; }
int quantityRowOf(int block) { return 3 * block - 2; }

}  // namespace sales_plan_local

using namespace sales_plan_local;

SalesPlanEditor::SalesPlanEditor(DataSet& data)
    : GrilleProd(kProdCols, 4, 1, 1),
      GrilleComm(kCommCols, kCommRows, 1, 1),
      data_(data) {
    follower_.answer([this](const model::DataMoved& moved) {
        if (!toOpen_.id()) return;
        // A file read or a purge, or the farm removed: nothing of it may be stored.
        if (moved.replaced || !toOpen_.find(data_)) {
            forget();
            return;
        }
        if (moved.lost({model::RecordKind::Item})) dropProductsGone();
    });
    GrilleProd.setName("GrilleProd");
    GrilleComm.setName("GrilleComm");
    platform::GridOptions o;
    o.editing = true;
    o.alwaysShowEditor = true;
    GrilleProd.setOptions(o);
    GrilleComm.setOptions(o);
    GrilleProd.setColWidth(0, 100);
    GrilleComm.setColWidth(0, 100);
    GrilleProd.OnKeyPress = [this](char& key) { onKey(true, key); };
    GrilleComm.OnKeyPress = [this](char& key) { onKey(false, key); };
    // Delete empties a cell without typing: it counts as an edit where typing would.
    auto deleteKey = [this](bool production) {
        return [this, production](const platform::GridKey& k) {
            if (k.code != platform::GridKey::Delete) return false;
            char key = '\b';
            onKey(production, key);
            return key == 0;
        };
    };
    GrilleProd.OnKeyDown = deleteKey(true);
    GrilleComm.OnKeyDown = deleteKey(false);
    GrilleProd.OnSelectCell = [this](int col, int row) {
        // Leaving an inventory value that is no number keeps the cursor on it.
        const int from = GrilleProd.Col();
        if (valueCell(from, GrilleProd.Row()) && refusesValue(GrilleProd, from)) return false;
        return valueCell(col, row);
    };
    GrilleComm.OnSelectCell = [this](int col, int row) { return onSelectComm(col, row); };
}

std::string SalesPlanEditor::yearListText() { return text("L_Annee", "Ann\xE9""e de production"); }

std::optional<double> SalesPlanEditor::saleNumber(const std::string& text) {
    const forms::CellNumber n = forms::readCellNumber(text, kSaleField);
    return n.ok() ? std::optional<double>(n.value) : std::nullopt;
}

void SalesPlanEditor::notify() {
    if (stateChanged) stateChanged();
}

void SalesPlanEditor::setModified(bool shown) {
    modified_ = shown;
    notify();
}

// ----- opening

void SalesPlanEditor::openOn(CL_Agriculteur& farm) {
    toOpen_.hold(&farm, data_);
    follower_.see();
    prepared_ = false;
}

bool SalesPlanEditor::keepToRecordsThere() const {
    // Without a step since products were removed, the plan's lines are not read.
    return toOpen_.id() && !productLinks_.due(data_);
}

void SalesPlanEditor::dropProductsGone() {
    // The item grid deletes only a product no farm uses: none of these has a sale stored.
    std::vector<const CL_Comm*> gone;
    for (const auto& c : plan_.comms())
        if (!productLinks_.there(c.get(), c->Item, data_)) gone.push_back(c.get());
    const bool currentGone = std::find(gone.begin(), gone.end(), comm_) != gone.end();
    for (const CL_Comm* c : gone) plan_.dropComm(c);
    linkProducts();
    if (!currentGone) return;
    comm_ = nullptr;
    lastProductNo_ = -1;
    productLabel_.clear();
    prodEdited_ = commEdited_ = false;
    AffVentes();
    setModified(false);
    tell(rowsLeftMessage(messageOr("AgriSaisieFrm", "L_LigneRetiree", ""), productName_), "", Dialogs::Buttons::Ok,
         Dialogs::Icon::Warning);
}

void SalesPlanEditor::linkProducts() {
    productLinks_.restart(data_);
    for (const auto& c : plan_.comms()) productLinks_.link(c.get(), c->Item);
}

void SalesPlanEditor::FormActivate() {
    keepToRecordsThere();
    CL_Agriculteur* farm = toOpen_.find(data_);
    if (prepared_ || !farm) return;
    prepare(*farm);
}

void SalesPlanEditor::forget() {
    plan_.close();
    comm_ = nullptr;
    // Another file's numbers name other products.
    lastProductNo_ = -1;
    toOpen_.letGo();
    prepared_ = false;
    prodEdited_ = commEdited_ = false;
    modified_ = false;
    productLabel_.clear();
    yearItems_.clear();
    clearGrids();
    notify();
}

void SalesPlanEditor::clearGrids() {
    GrilleProd.clearRows(1);
    GrilleComm.clearRows(1);
    for (int c = 1; c < kProdCols; ++c) GrilleProd.setCell(c, 0, "");
    for (int c = 1; c < kCommCols; ++c) GrilleComm.setCell(c, 0, "");
    // The row titles stay.
    const std::string prod[] = {text("L_Production", "Production"), text("L_ValInventaire", "Val Inventaire"),
                                text("L_Reste", "Reste")};
    for (int r = 1; r <= 3; ++r) GrilleProd.setCell(0, r, prod[r - 1]);
    const std::string quant = text("L_Quant", "Quantit\xE9"), price = text("L_Prix", "Prix"),
                      value = text("L_Valeur", "Valeur");
    for (int b = 1; b <= farm::kSaleBlocks; ++b) {
        GrilleComm.setCell(0, 3 * b - 2, std::to_string(b) + " " + quant);
        GrilleComm.setCell(0, 3 * b - 1, price);
        GrilleComm.setCell(0, 3 * b, value);
    }
}

void SalesPlanEditor::writeHeadings() {
    const int an0 = plan_.An0();
    for (int c = 1; c < kProdCols; ++c) GrilleProd.setCell(c, 0, farm::yearTitle(an0 - 11 + c));
    for (int c = 1; c < kCommCols; ++c) GrilleComm.setCell(c, 0, farm::yearTitle(an0 - 1 + c));
}

void SalesPlanEditor::prepare(CL_Agriculteur& farm) {
    calc::PurgerVentes(data_, farm);
    comm_ = nullptr;
    plan_.open(farm, data_);
    linkProducts();
    clearGrids();
    writeHeadings();
    yearItems_.clear();
    for (int k = 0; k < farm::kSalesPlanYears; ++k) yearItems_.push_back(std::to_string(plan_.An0() - 10 + k));
    yearIndex_ = copyIndex_ = 10;
    selYear_ = plan_.An0();
    selCol_ = 11;
    firstSaleCol_ = 1;
    prodLeftCol_ = 11;
    prodEdited_ = commEdited_ = false;
    modified_ = false;
    // The product of the last opening is shown again with its figures: its name over
    // empty cells would read as no production.
    CL_Item* last = lastProductNo_ >= 0 ? data_.V_Produit.trouve(lastProductNo_) : nullptr;
    productLabel_.clear();
    prepared_ = true;
    if (last) showProduct(*last);
    notify();
}

bool SalesPlanEditor::FormCloseQuery() {
    if (!keepToRecordsThere()) return true;
    if (modified_ && !(StockerVentes() && VerifReste())) return false;
    plan_.close();
    comm_ = nullptr;
    prepared_ = false;
    modified_ = false;
    return true;
}

// ----- products and years

void SalesPlanEditor::fillProduction() {
    if (!comm_) return;
    for (int c = 1; c < kProdCols; ++c) {
        const size_t k = static_cast<size_t>(c - 1);
        GrilleProd.setCell(c, kRowProduction, quantityText(comm_->Production[k]));
        GrilleProd.setCell(c, kRowValue, priceText(comm_->ValInventaire[k]));
        GrilleProd.setCell(c, kRowRest, quantityText(comm_->Reste[k]));
    }
}

void SalesPlanEditor::AffVentes() {
    clearGrids();
    writeHeadings();
    fillProduction();
    if (!comm_) return;
    for (const auto& s : plan_.shownSales(comm_->Item, selYear_)) {
        const int r = quantityRowOf(s.block);
        GrilleComm.setCell(s.column, r, quantityText(s.sale->Quantite));
        GrilleComm.setCell(s.column, r + 1, priceText(s.sale->Prix));
        GrilleComm.setCell(s.column, r + 2, quantityText(s.sale->Quantite * s.sale->Prix));
    }
}

void SalesPlanEditor::ChoixProduit(CL_Item* product) {
    // The picker left open over another file offers products of the data gone.
    if (!keepToRecordsThere() || !product || !plan_.farm()) return;
    showProduct(*product);
    setModified(false);
}

void SalesPlanEditor::showProduct(CL_Item& product) {
    comm_ = plan_.TrouveComm(&product);
    productLinks_.link(comm_, comm_->Item);
    plan_.resetRest(*comm_);
    lastProductNo_ = product.No;
    productLabel_ = labelOf(product);
    productName_ = product.Nom;
    setSelection(yearIndex_);
    AffVentes();
    GrilleProd.setCol(selCol_);
    prodEdited_ = commEdited_ = false;
    modified_ = false;
}

bool SalesPlanEditor::leaveProduct() { return !modified_ || (StockerVentes() && VerifReste()); }

bool SalesPlanEditor::BtBnProduitClick() { return keepToRecordsThere() && leaveProduct(); }

void SalesPlanEditor::setSelection(int index) {
    yearIndex_ = index;
    selYear_ = plan_.An0() - 10 + index;
    selCol_ = index + 1;
    firstSaleCol_ = selYear_ > plan_.An0() ? selYear_ - plan_.An0() + 1 : 1;
}

bool SalesPlanEditor::CBAnClick(int index) {
    if (index < 0 || index >= farm::kSalesPlanYears || !keepToRecordsThere()) return false;
    if (modified_ && !StockerVentes()) {
        // The year whose sales could not be stored stays shown.
        yearIndex_ = selCol_ - 1;
        notify();
        return false;
    }
    setSelection(index);
    prodLeftCol_ = index >= 10 ? 11 : selCol_;
    GrilleProd.setCol(selCol_);
    if (comm_) AffVentes();
    notify();
    return true;
}

void SalesPlanEditor::enterGrid(bool production) {
    prodFocus_ = production;
    notify();
}

// ----- editing

void SalesPlanEditor::onKey(bool production, char& key) {
    if (!key) return;
    if (!keepToRecordsThere() || !comm_) {
        key = 0;
        return;
    }
    if (production) {
        const int col = GrilleProd.Col(), row = GrilleProd.Row();
        if (row == kRowProduction) {
            key = 0;
            CBAnClick(col - 1);
            return;
        }
        if (row != kRowValue || col < firstSaleCol_) {
            key = 0;
            return;
        }
        prodEdited_ = true;
    } else {
        const int col = GrilleComm.Col(), row = GrilleComm.Row();
        if (valueRow(row)) {
            key = 0;
            return;
        }
        if (col < firstSaleCol_) {
            key = 0;
            inform("L_PasVenteAvt", "Pas de vente avant la production");
            return;
        }
        commEdited_ = true;
    }
    if (!modified_) setModified(true);
    const bool digit = key >= '0' && key <= '9';
    if (!digit && key != '.' && key != '\b') key = 0;
}

bool SalesPlanEditor::onSelectComm(int col, int row) {
    if (!keepToRecordsThere() || !comm_) return true;
    if (valueRow(row)) {
        const std::optional<double> q = saleNumber(GrilleComm.Cells(col, row - 2));
        const std::optional<double> price = saleNumber(GrilleComm.Cells(col, row - 1));
        GrilleComm.setCell(col, row, q && price ? quantityText(static_cast<float>(*q * *price)) : std::string());
    } else if (quantityRow(row) || priceRow(row)) {
        CalculReste(selCol_);
    }
    return true;
}

std::optional<double> SalesPlanEditor::SommeVentes() const {
    // In double: a float total loses a small sale beside a large one.
    double total = 0;
    for (int c = std::max(1, firstSaleCol_); c < kCommCols; ++c)
        for (int b = 1; b <= farm::kSaleBlocks; ++b) {
            const std::optional<double> q = saleNumber(GrilleComm.Cells(c, quantityRowOf(b)));
            if (!q) return std::nullopt;
            total += *q;
        }
    return total;
}

double SalesPlanEditor::soldOutsideGrid() const {
    return comm_ ? plan_.soldOutsideGrid(comm_->Item, selYear_) : 0;
}

bool SalesPlanEditor::salesFit() {
    for (int c = std::max(1, firstSaleCol_); c < kCommCols; ++c)
        for (int b = 1; b <= farm::kSaleBlocks; ++b) {
            const int r = quantityRowOf(b);
            // A text no number within a sale's bounds would read as 0 and be lost.
            const forms::CellNumber q = forms::readCellNumber(GrilleComm.Cells(c, r), kSaleField);
            const forms::CellNumber price = forms::readCellNumber(GrilleComm.Cells(c, r + 1), kSaleField);
            if (q.ok() && price.ok() &&
                (q.value == 0 || farm::saleFits(static_cast<float>(q.value), static_cast<float>(price.value))))
                continue;
            GrilleComm.setCursor(c, r);
            tell(text("L_VenteImpo", "Quantit\xE9 n\xE9gative ou nombre trop grand en ") + std::to_string(An0() + c - 1),
                 impossible(), Dialogs::Buttons::Ok, Dialogs::Icon::Error);
            return false;
        }
    return true;
}

void SalesPlanEditor::showRest(int col) {
    if (comm_) GrilleProd.setCell(col, kRowRest, quantityText(comm_->Reste[static_cast<size_t>(col - 1)]));
}

double SalesPlanEditor::CalculReste(int col, bool warn) {
    if (!keepToRecordsThere() || !comm_ || col < 1 || col >= kProdCols) return 0;
    // While a sale is no number the rest stays as it was: the store refuses the sale.
    const std::optional<double> sold = SommeVentes();
    if (!sold) return comm_->Reste[static_cast<size_t>(col - 1)];
    const double rest = comm_->Production[static_cast<size_t>(col - 1)] - *sold - soldOutsideGrid();
    // A rest is what is left in store: never below nothing.
    comm_->Reste[static_cast<size_t>(col - 1)] = static_cast<float>(std::max(0.0, rest));
    showRest(col);
    if (warn && rest < 0) tellSoldOverProduction();
    return rest;
}

bool SalesPlanEditor::StockerVentes() {
    if (!keepToRecordsThere()) return false;
    if (!modified_) return true;
    if (comm_ && prodEdited_) {
        // A value refused is never stored: the store waits until it is put right.
        for (int c = 11; c <= 20; ++c)
            if (refusesValue(GrilleProd, c)) return false;
        for (int c = 11; c <= 20; ++c)
            comm_->ValInventaire[static_cast<size_t>(c - 1)] =
                static_cast<float>(forms::checkedCellNumber(GrilleProd.Cells(c, kRowValue), kValueField));
    }
    if (comm_ && commEdited_) {
        if (!salesFit()) return false;
        const double p = comm_->Production[static_cast<size_t>(selCol_ - 1)];
        // The year's sales the grid does not show are sold too.
        const std::optional<double> sold = SommeVentes();
        if (!sold) return false;  // salesFit told it
        const double t = *sold + soldOutsideGrid();
        const std::string totals = text("L_TotVendu", "Total vendu ") + number(t);
        const std::string produced = text("L_TotProduit", "Total produit ") + number(p);
        switch (farm::checkSaleTotal(t, p)) {
            case SaleTotal::Short:
                if (tell(totals + " < \n  " + produced, text("L_Continuer", "Continuer ?"), Dialogs::Buttons::YesNo,
                         Dialogs::Icon::Question) != Dialogs::Answer::Yes)
                    return false;
                break;
            case SaleTotal::TooMuch:
                tell(totals + " > +\n " + produced, impossible(), Dialogs::Buttons::Ok, Dialogs::Icon::Error);
                return false;
            default: break;
        }
        // Up to one unit over the production is accepted without a word.
        const double rest = CalculReste(selCol_, false);
        int position = plan_.SupVentesAn(comm_->Item, selYear_);
        firstSaleCol_ = selCol_ > 10 ? selCol_ - 10 : 1;
        for (int r = firstSaleCol_; r < kCommCols; ++r)
            for (int b = 1; b <= farm::kSaleBlocks; ++b) {
                const auto q = static_cast<float>(forms::checkedCellNumber(GrilleComm.Cells(r, quantityRowOf(b)), kSaleField));
                if (q == 0) continue;
                const auto price =
                    static_cast<float>(forms::checkedCellNumber(GrilleComm.Cells(r, quantityRowOf(b) + 1), kSaleField));
                plan_.insertSale(position++, comm_->Item, selYear_, plan_.An0() + r - 1, q, price);
            }
        // A carry-over of the year held its former rest.
        plan_.replaceCarryOver(comm_->Item, selYear_, rest);
    }
    prodEdited_ = commEdited_ = false;
    return true;
}

bool SalesPlanEditor::writeFile() { return data_.Es && data_.Es->ecrireFichier(); }

bool SalesPlanEditor::VerifReste() {
    if (!keepToRecordsThere() || !comm_) return true;
    if (!farm::SalesPlan::restToCarry(*comm_)) {
        // Nothing left to carry: an earlier carry-over would count the stock twice.
        plan_.dropCarryOvers(comm_->Item);
        return writeFile();
    }
    if (tell(text("L_Message", "Il reste des quantit\xE9s non vendues : les reporter apr\xE8s la simulation ?"),
             text("L_MessT", "Reste"), Dialogs::Buttons::YesNo, Dialogs::Icon::Question) != Dialogs::Answer::Yes)
        return false;
    plan_.ReporterReste(*comm_);
    return writeFile();
}

// ----- commands

void SalesPlanEditor::BtBnReportDroitClick() {
    if (!keepToRecordsThere() || !productChosen(comm_)) return;
    const int col = GrilleProd.Col(), row = GrilleProd.Row();
    const std::string t = GrilleProd.Cells(col, row);
    for (int c = col + 1; c < kProdCols; ++c)
        if (ReportTout || GrilleProd.Cells(c, row).size() < 2) GrilleProd.setCell(c, row, t);
    prodEdited_ = true;
    setModified(true);
}

void SalesPlanEditor::CBAnCopieClick(int index) {
    if (index >= 0 && index < farm::kSalesPlanYears) copyIndex_ = index;
}

void SalesPlanEditor::BtBnCopierClick() {
    if (!keepToRecordsThere() || !productChosen(comm_)) return;
    if (modified_ && !StockerVentes()) return;
    const int target = copyIndex_ + 1;
    if (target < 1 || target > farm::kSalesPlanYears) return;
    if (target == selCol_) {
        inform("L_MemeAn", "M\xEAme ann\xE9""e");
        return;
    }
    // The target's rest from what it received and what it sells besides.
    const farm::SalesPlan::Copy c = plan_.copyYear(*comm_, selYear_, plan_.An0() - 11 + target, false);
    if (c.refused) {
        inform("L_TropVentes", "Une ann\xE9""e aurait plus de 8 ventes");
        return;
    }
    showRest(target);
    setModified(true);
    if (c.rest < 0) tellSoldOverProduction();
}

void SalesPlanEditor::BtBnCopieToutClick() {
    if (!keepToRecordsThere() || !productChosen(comm_)) return;
    if (modified_ && !StockerVentes()) return;
    if (selCol_ >= farm::kSalesPlanYears) {
        inform("L_MemeAn", "M\xEAme ann\xE9""e");
        return;
    }
    if (!plan_.copyToLaterYears(*comm_, selYear_)) {
        inform("L_TropVentes", "Une ann\xE9""e aurait plus de 8 ventes");
        return;
    }
    for (int c = selCol_ + 1; c < kProdCols; ++c) showRest(c);
    setModified(true);
}

void SalesPlanEditor::BtBnResteClick() {
    if (!keepToRecordsThere() || !productChosen(comm_)) return;
    const int col = GrilleComm.Col(), row = GrilleComm.Row();
    if (!quantityRow(row) || col < firstSaleCol_ || col >= kCommCols) return;
    // What the other cells and the sales outside the grid leave; nothing when they
    // already sell it all.
    const std::optional<double> sold = SommeVentes();
    const std::optional<double> here = saleNumber(GrilleComm.Cells(col, row));
    if (!sold || !here) {
        salesFit();  // tells the sale that is no number and puts the cursor on it
        return;
    }
    const double rest = comm_->Production[static_cast<size_t>(selCol_ - 1)] - *sold - soldOutsideGrid() + *here;
    GrilleComm.setCell(col, row, quantityText(static_cast<float>(std::max(0.0, rest))));
    // What the button wrote is stored as if typed.
    commEdited_ = true;
    setModified(true);
}

void SalesPlanEditor::RgSupprimeClick(int item) {
    if (!keepToRecordsThere() || !plan_.farm()) return;
    if (item == 0 && !productChosen(comm_)) return;
    const std::string question = item == 0 ? text("L_Eff", "Effacer les ventes de ") + comm_->Item->Nom
                                           : text("L_EffTt", "Effacer toutes les ventes ?");
    if (tell(question, text("L_Ok", "Ok"), Dialogs::Buttons::YesNo, Dialogs::Icon::Warning) == Dialogs::Answer::No)
        return;
    if (item == 0)
        plan_.deleteProduct(comm_->Item);
    else
        plan_.deleteAll();
    prodEdited_ = commEdited_ = false;
    if (comm_) {
        plan_.resetRest(*comm_);
        AffVentes();
    }
    setModified(false);
}

std::string SalesPlanEditor::productName(int number) const {
    const CL_Item* item = data_.V_Produit.trouve(number);
    return item ? item->Nom : std::string();
}

std::optional<SalesTable> SalesPlanEditor::table(Table kind) {
    if (!keepToRecordsThere() || !productChosen(comm_)) return std::nullopt;
    if (!StockerVentes()) return std::nullopt;
    const farm::SaleList& sales = plan_.sales();
    const int an0 = plan_.An0();
    SalesTable t;
    t.firstYear = an0;
    const bool stock = kind == Table::StockQuantity || kind == Table::StockValue;
    const bool values = kind == Table::ValueSold || kind == Table::StockValue;
    t.nbCols = stock ? 11 : 10;
    t.nbRows = static_cast<int>(plan_.comms().size()) + 1;
    switch (kind) {
        case Table::QuantitySold: t.title = text("L_QVendu", "Quantit\xE9s vendues"); break;
        case Table::ValueSold: t.title = text("L_VVendu", "Valeurs vendues"); break;
        case Table::StockQuantity: t.title = text("L_StockQ", "Stock en quantit\xE9"); break;
        case Table::StockValue: t.title = text("L_StockV", "Stock en valeur"); break;
    }
    std::vector<float> total(static_cast<size_t>(t.nbCols), 0.0f);
    for (const auto& c : plan_.comms()) {
        std::vector<float> v;
        switch (kind) {
            case Table::QuantitySold: {
                const auto q = c->QuantiteVendue(sales, an0);
                v.assign(q.begin(), q.end());
                break;
            }
            case Table::ValueSold: {
                const auto q = c->ValeurVendue(sales, an0);
                v.assign(q.begin(), q.end());
                break;
            }
            case Table::StockQuantity: {
                const auto q = c->StockCumule(sales, an0);
                v.assign(q.begin() + 9, q.end());
                break;
            }
            case Table::StockValue: {
                const auto q = c->ValeurStock(sales, an0);
                v.assign(q.begin() + 9, q.end());
                break;
            }
        }
        for (size_t j = 0; j < v.size(); ++j) total[j] += v[j];
        t.rows.emplace_back(productName(c->NoItem), std::move(v));
    }
    if (values) t.rows.emplace_back(sharedOr(&CL_Trad::L_Total, "Total"), std::move(total));
    return t;
}

}  // namespace tarvel::ui
