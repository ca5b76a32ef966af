#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "farm/sales_plan.h"
#include "grid_model.h"
#include "model/data_follow.h"
#include "model/held_records.h"
#include "model/row_links.h"

struct CL_Agriculteur;
struct CL_Item;
struct DataSet;

namespace tarvel::ui {

// A table of the sales plan for the output table: one row per product met, values by
// year, and for the values a total row.
struct SalesTable {
    std::string title;
    int nbCols = 10;
    int firstYear = 0;
    int nbRows = 1;  // one per product, and one more
    std::vector<std::pair<std::string, std::vector<float>>> rows;

    // Into anything with the output table's set-up and row writer.
    template <class Out>
    void writeTo(Out& out) const {
        out.IniSortie(title, nbCols, nbRows, firstYear);
        for (const auto& [label, values] : rows) out.EcritLigne(label, values);
    }
};

// The sales plan of stored products ("Commercialisation") without its window: the
// production grid and the sales grid as cells, the production year chosen, the key and
// selection rules, the store into the farm's sale records, the carry-over when leaving a
// product, the copies, the deletions and the tables. Messages go through the dialogs.
class SalesPlanEditor {
public:
    enum class Table { QuantitySold, ValueSold, StockQuantity, StockValue };

    explicit SalesPlanEditor(DataSet& data);
    SalesPlanEditor(const SalesPlanEditor&) = delete;
    SalesPlanEditor& operator=(const SalesPlanEditor&) = delete;

    // Production grid: years in row 0, production, inventory value and rest in rows 1..3.
    platform::GridModel GrilleProd;
    // Sales grid: years in row 0, then eight blocks of quantity, price and value rows.
    platform::GridModel GrilleComm;
    // "Report Tout": copy to the right over non-empty cells too.
    bool ReportTout = false;

    // The window is to be prepared again for this farm at its next activation.
    void openOn(CL_Agriculteur& farm);
    // Prepares the window once per opening.
    void FormActivate();
    bool prepared() const { return prepared_; }
    // True when the window may close; it then forgets the products.
    bool FormCloseQuery();
    // The farm goes, or the data were replaced: everything shown is dropped unstored.
    void forget();

    // ----- state shown
    // The farm shown; null once it went, though no command came since.
    CL_Agriculteur* farm() const { return toOpen_.find(data_) ? plan_.farm() : nullptr; }
    int An0() const { return plan_.An0(); }
    farm::CL_Comm* current() const { return comm_; }
    const farm::SalesPlan& plan() const { return plan_; }
    bool modifiedShown() const { return modified_; }
    const std::string& productLabel() const { return productLabel_; }
    // The items of both year lists, and their selections.
    const std::vector<std::string>& yearItems() const { return yearItems_; }
    // What the production-year list is for.
    static std::string yearListText();
    int yearIndex() const { return yearIndex_; }
    int copyIndex() const { return copyIndex_; }
    int selectedYear() const { return selYear_; }
    int selectedColumn() const { return selCol_; }
    int firstSaleColumn() const { return firstSaleCol_; }
    // The first column the production grid shows.
    int prodLeftColumn() const { return prodLeftCol_; }
    bool prodGridFocused() const { return prodFocus_; }
    // Whatever the window shows beside the grids changed.
    std::function<void()> stateChanged;

    // ----- commands
    // A product of the picker becomes current.
    void ChoixProduit(CL_Item* product);
    // "Produits": stores and leaves the current product; true when the picker may open.
    bool BtBnProduitClick();
    // The production-year list; false when the store failed (the year shown stays).
    bool CBAnClick(int index);
    // The target of "Copier Vers"; an index outside the twenty years is ignored.
    void CBAnCopieClick(int index);
    void enterGrid(bool production);
    void BtBnReportDroitClick();
    void BtBnCopierClick();
    void BtBnCopieToutClick();
    void BtBnResteClick();
    // 0 "Produit En Cours", 1 "Tous".
    void RgSupprimeClick(int item);
    // The tables; nothing when refused or the store failed.
    std::optional<SalesTable> table(Table kind);

    // Stores the grids into the farm; false when refused.
    bool StockerVentes();
    // Leaves the current product: carries its rest over when asked, writes the data file.
    bool VerifReste();
    // The rest of a production-grid column from the sales grid and what the year sold
    // outside it; below 0 it is told and kept at 0. Gives the rest before that floor.
    double CalculReste(int col, bool tell = true);
    // The quantities of the sales grid from the first sale column on.
    // Nothing while one of the quantities is no number within a sale's bounds.
    std::optional<double> SommeVentes() const;

    // A sale's quantity or price as typed (forms::readCellNumber within a sale's
    // bounds); nothing while it is no such number.
    static std::optional<double> saleNumber(const std::string& text);

private:
    void prepare(CL_Agriculteur& farm);
    // The product becomes current: its production, its sales of the year chosen.
    void showProduct(CL_Item& product);
    // Before each command: a farm opened, and the plan's lines followed since products
    // were last removed (false else: nothing is read).
    bool keepToRecordsThere() const;
    // The follower's answer to products removed: each deleted elsewhere leaves the
    // plan, the current one with the sales typed for it, said in one message.
    void dropProductsGone();
    // The links of the plan's lines noted again, as they are now.
    void linkProducts();
    void clearGrids();
    void writeHeadings();
    void fillProduction();
    void AffVentes();
    void setSelection(int index);
    void setModified(bool shown);
    void notify();
    bool leaveProduct();
    bool writeFile();
    void onKey(bool production, char& key);
    bool onSelectComm(int col, int row);
    std::string productName(int number) const;
    void showRest(int col);
    // What the production year shown sells that the grid does not show.
    double soldOutsideGrid() const;
    // Every sale of the grid can be stored; otherwise told, the cursor on the first that cannot.
    bool salesFit();

    DataSet& data_;
    // The editor's answer to what moved: the data replaced or the farm gone, it forgets all.
    model::DataFollower follower_{data_, "sales plan"};
    farm::SalesPlan plan_;
    model::HeldRecord<CL_Agriculteur>& toOpen_ = follower_.record<CL_Agriculteur>();  // the farm opened
    farm::CL_Comm* comm_ = nullptr;
    bool prepared_ = false;
    bool modified_ = false;
    bool prodEdited_ = false, commEdited_ = false;
    bool prodFocus_ = false;
    int selYear_ = 0, selCol_ = 11, firstSaleCol_ = 1, copyIndex_ = 10, yearIndex_ = 10;
    int prodLeftCol_ = 11;
    int lastProductNo_ = -1;
    // The product of each line of the plan, checked once products were removed.
    model::RowLinks<CL_Item, const farm::CL_Comm*>& productLinks_ =
        follower_.rowLinks<CL_Item, const farm::CL_Comm*>(model::RecordKind::Item);
    std::string productLabel_;
    std::string productName_;  // of the current product, to name it once it went
    std::vector<std::string> yearItems_;
};

}  // namespace tarvel::ui
