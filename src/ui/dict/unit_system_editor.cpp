#include "dict/unit_system_editor.h"

#include "common/CL_Trad.h"
#include "common/dialogs.h"
#include "common/error_log.h"
#include "common/safe_format.h"
#include "common/text.h"
#include "dict/dictionary_checks.h"
#include "forms/grid_row_editors.h"
#include "model/CL_SystemeUnite.h"
#include "model/DataSet.h"

using tarvel::platform::GridModel;

namespace tarvel::ui {

namespace {

constexpr int kColCurrency = 7;
const char* const kCurrencyYes = "  O";
const char* const kCurrencyNo = "  N";

}  // namespace

void UnitSystemEditor::loadMessages(CL_Trad& trad) {
    for (const char* key : {"L_Titre1", "L_Titre2", "L_Titre3", "L_Titre4", "L_Titre5", "L_Titre6",
                            "L_ImpoChg_monnaie", "L_PasUniteAtelier", "L_PasUniteEntreprise", "L_Pas_UniteRegion",
                            "L_PasRatio21", "L_Ratio21Nul", "L_PasRatio31", "L_Ratio31Nul", "L_PasMonnaie",
                            "L_PlusMonnaie", "L_Ratio21Pas1", "L_Ratio32Pas1"})
        texts_[key] = trad.TrouveTexte("SysUniteFrm", key);
    texts_["L_SupQ"] = trad.L_SupQ;
    texts_["L_SupT"] = trad.L_SupT;
    texts_["L_SupInutQ"] = trad.L_SupInutQ;
    texts_["L_SupInutT"] = trad.L_SupInutT;
    texts_["L_Utilise"] = trad.L_Utilise;
}

void UnitSystemEditor::Personnaliser() {
    TypeCol = "00TTTNNT";
    columnDecimals = "     33";
}

void UnitSystemEditor::IniGrille(GridModel& g) {
    shapeGrid(g, 8, {20, 10, 64, 64, 64, 64, 64, 64});
    titleGrid();
}

void UnitSystemEditor::titleGrid() {
    for (int c = 2; c < 8; ++c) grid_->setCell(c, 0, text("L_Titre" + std::to_string(c - 1)));
}

void UnitSystemEditor::VersGrille(GridModel& g) {
    OrdreModifie = false;
    DataSet& d = dataSet();
    showCurrency(d.SysMonnaie);
    showVectorRows(g, d.V_SystemeUnite, [&g, &d](const CL_SystemeUnite& s, int r) {
        g.setCell(2, r, s.UUt);
        g.setCell(3, r, s.UTrans);
        g.setCell(4, r, s.UGlobal);
        g.setCell(5, r, s.Ratio21 == 0.0f ? " " : Aff(s.Ratio21, 3));
        g.setCell(6, r, s.Ratio32 == 0.0f ? " " : Aff(s.Ratio32, 3));
        g.setCell(kColCurrency, r, &s == d.SysMonnaie ? kCurrencyYes : kCurrencyNo);
    });
    CellInitiale(2, 1);
}

void UnitSystemEditor::showCurrency(const CL_SystemeUnite* s) {
    currency_ = s ? s->UTrans : std::string();
    currencyShown(currency_);
}

void UnitSystemEditor::markCurrencyRow(int row) {
    GridModel& g = *GrilleCourante;
    for (int r = 1; r < g.RowCount(); ++r)
        if (!CellVide(kColCurrency, r)) g.setCell(kColCurrency, r, kCurrencyNo);
    g.setCell(kColCurrency, row, kCurrencyYes);
}

bool UnitSystemEditor::ControleCell(int col, int row) {
    if (!GrilleCourante || LigneVide(row, 1)) return true;
    showModified(true);
    CL_SystemeUnite* s = editedRowElement<CL_SystemeUnite>(*GrilleCourante, row);
    if (col == kColCurrency && tarvel::dict::marksCurrency(GrilleCourante->Cells(col, row))) {
        if (currencyHeldByProducts(s)) {
            dialogs().message(text("L_ImpoChg_monnaie"), "", Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
            GrilleCourante->setCell(col, row, kCurrencyNo);
        } else {
            // The currency itself changes when the grid is stored: a row that is
            // then dropped must not leave the program with an orphan currency.
            markCurrencyRow(row);
            currency_ = tarvel::text::trimmed(GrilleCourante->Cells(3, row));
            currencyShown(currency_);
        }
    }
    return true;
}

bool UnitSystemEditor::checkRows() {
    GridModel& g = *grid_;
    std::vector<tarvel::dict::UnitSystemRow> rows;
    for (int r = 1; r < g.RowCount(); ++r) {
        if (g.rowIsBlank(r, 1)) continue;
        rows.push_back({r, g.Cells(2, r), g.Cells(3, r), g.Cells(4, r), g.Cells(5, r), g.Cells(6, r),
                        g.Cells(kColCurrency, r)});
        g.setCell(kColCurrency, r, tarvel::dict::marksCurrency(g.Cells(kColCurrency, r)) ? kCurrencyYes : kCurrencyNo);
    }
    return logProblems(tarvel::dict::checkUnitSystems(rows, [this](const std::string& k) { return text(k); }));
}

// Products are priced in the currency: it may not move to another system then.
bool UnitSystemEditor::currencyHeldByProducts(const CL_SystemeUnite* s) const {
    const DataSet& d = dataSet();
    return d.SysMonnaie && d.SysMonnaie != s && d.V_Produit.Nbelt > 0;
}

void UnitSystemEditor::DeGrille(GridModel& g) {
    DataSet& d = dataSet();
    storeRowElements(g, d.V_SystemeUnite, [&](CL_SystemeUnite& s, int r) {
        s.UUt = tarvel::text::trimmed(g.Cells(2, r));
        s.UTrans = tarvel::text::trimmed(g.Cells(3, r));
        s.UGlobal = tarvel::text::trimmed(g.Cells(4, r));
        s.Ratio21 = static_cast<float>(checkedNumber(g, 5, r, tarvel::dict::kUnitRatioField));
        s.Ratio32 = static_cast<float>(checkedNumber(g, 6, r, tarvel::dict::kUnitRatioField));
        const std::string m = tarvel::text::trimmed(g.Cells(kColCurrency, r));
        s.Monnaie = m.empty() ? 'N' : m[0];
        if (s.Monnaie != 'O') return;
        if (currencyHeldByProducts(&s)) {
            g.setCell(kColCurrency, r, kCurrencyNo);
            s.Monnaie = 'N';
            dialogs().message(text("L_ImpoChg_monnaie"), "", Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
        } else {
            GrilleCourante = &g;
            markCurrencyRow(r);
            if (d.SysMonnaie && d.SysMonnaie != &s) d.SysMonnaie->Monnaie = 'N';
            d.SysMonnaie = &s;
            showCurrency(&s);
        }
    });
    removeMarkedRecords();
}

UnitSystemEditor::UnitSystemEditor(GridModel& grid, EditorServices services)
    : DictionaryRowEditor(grid, services,
                          {&DataSet::V_SystemeUnite, &CL_SystemeUnite::UUt, "L_Utilise", "L_SupInutQ", "L_SupInutT", false}) {}

bool UnitSystemEditor::inUse(const CL_SystemeUnite* s) const { return s == dataSet().SysMonnaie; }

void UnitSystemEditor::BtReportDroitClick() {
    GridModel& g = *grid_;
    GrilleCourante = &g;
    const int col = g.Col(), row = g.Row();
    if (CellVide(2, row)) return;
    if (col == 2 && PeutReporter(3, row)) {
        g.setCell(3, row, g.Cells(2, row));
        g.setCell(5, row, "1");
    }
    if ((col == 2 || col == 3) && PeutReporter(4, row)) {
        g.setCell(4, row, g.Cells(col, row));
        g.setCell(6, row, "1");
    }
}

}  // namespace tarvel::ui
