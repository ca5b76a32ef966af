#include "dict/vat_rate_editor.h"

#include <algorithm>

#include "common/CL_Trad.h"
#include "common/dialogs.h"
#include "common/error_log.h"
#include "common/safe_format.h"
#include "common/text.h"
#include "dict/dictionary_checks.h"
#include "forms/grid_row_editors.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"

using tarvel::platform::GridModel;

namespace tarvel::ui {

namespace {

bool isDefaultRate(const DataSet& d, const CL_Tva* t) { return t == d.TvaDefaut || t == d.TvaImmo; }

// Only a rate still in the dictionary may be chosen.
CL_Tva* heldRate(const CL_Vecteur<CL_Tva>& rates, CL_Tva* t) {
    return t && std::find(rates.begin(), rates.begin() + rates.Nbelt, t) != rates.begin() + rates.Nbelt ? t
                                                                                                         : nullptr;
}

}  // namespace

void VatRateEditor::loadMessages(CL_Trad& trad) {
    texts_["L_SupQ"] = trad.L_SupQ;
    texts_["L_SupT"] = trad.L_SupT;
}

void VatRateEditor::loadCaptionTexts(CL_Trad& trad) {
    for (const char* key : {"LC_GBDefaut", "LC_Nom", "LC_Taux", "LC_PasNom", "LC_PasTaux", "LC_PasTvaDefaut",
                            "LC_PasTvaImmo", "LC_Jefface", "LC_Nettoyer", "LC_Utilise"})
        texts_[key] = trad.TrouveCaption("Tva", key);
    texts_["LC_BtBnTva"] = trad.LC_BtBnTva;
    texts_["LC_Immo"] = trad.LC_Immo;
}

void VatRateEditor::Personnaliser() { TypeCol = "00TNT"; }

void VatRateEditor::IniGrille(GridModel& g) {
    shapeGrid(g, 4, {20, 10, 64, 64});
    titleGrid();
}

void VatRateEditor::titleGrid() {
    grid_->setCell(2, 0, text("LC_Nom"));
    grid_->setCell(3, 0, text("LC_Taux"));
}

void VatRateEditor::VersGrille(GridModel& g) {
    showVectorRows(g, dataSet().V_Tva, [&g](const CL_Tva& t, int r) {
        g.setCell(2, r, t.Nom);
        g.setCell(3, r, t.Taux == 0.0f ? "     0" : Aff(t.Taux, 2));
    });
    ratesLoaded();
    CellInitiale(2, 1);
}

void VatRateEditor::chooseDefaultRate(CL_Tva* rate) {
    if (CL_Tva* t = heldRate(dataSet().V_Tva, rate)) {
        dataSet().TvaDefaut = t;
        t->Supprimable = 0;
    }
}

void VatRateEditor::chooseFixedAssetRate(CL_Tva* rate) {
    if (CL_Tva* t = heldRate(dataSet().V_Tva, rate)) {
        dataSet().TvaImmo = t;
        t->Supprimable = 0;
    }
}

bool VatRateEditor::ControleCell(int, int row) {
    if (!GrilleCourante || LigneVide(row, 1)) return true;
    showModified(true);
    editedRowElement<CL_Tva>(*GrilleCourante, row);
    return true;
}

bool VatRateEditor::checkRows() {
    std::vector<tarvel::dict::VatRow> rows;
    for (int r = 1; r < grid_->RowCount(); ++r)
        if (!grid_->rowIsBlank(r, 1)) rows.push_back({r, grid_->Cells(2, r), grid_->Cells(3, r)});
    return logProblems(tarvel::dict::checkVatRates(rows, dataSet().TvaDefaut != nullptr, dataSet().TvaImmo != nullptr,
                                                   [this](const std::string& k) { return text(k); }));
}

void VatRateEditor::DeGrille(GridModel& g) {
    DataSet& d = dataSet();
    storeRowElements(g, d.V_Tva, [&](CL_Tva& t, int r) {
        t.Nom = g.Cells(2, r);
        t.Taux = static_cast<float>(checkedNumber(g, 3, r, tarvel::dict::kVatRateField));
    });
    removeMarkedRecords();
}

VatRateEditor::VatRateEditor(GridModel& grid, EditorServices services)
    : DictionaryRowEditor(grid, services, {&DataSet::V_Tva, &CL_Tva::Nom, "LC_Utilise", "LC_Jefface", "LC_Nettoyer", true}) {}

bool VatRateEditor::inUse(const CL_Tva* t) const { return isDefaultRate(dataSet(), t); }

}  // namespace tarvel::ui
