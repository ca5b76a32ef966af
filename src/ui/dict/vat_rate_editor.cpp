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

bool isDefaultRate(const CL_Tva* t) { return t == TvaDefaut || t == TvaImmo; }

// Only a rate still in the dictionary may be chosen.
CL_Tva* heldRate(CL_Tva* t) {
    return t && std::find(V_Tva.begin(), V_Tva.begin() + V_Tva.Nbelt, t) != V_Tva.begin() + V_Tva.Nbelt ? t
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
    grid_.setCell(2, 0, texte("LC_Nom"));
    grid_.setCell(3, 0, texte("LC_Taux"));
}

void VatRateEditor::VersGrille(GridModel& g) {
    showVectorRows(g, V_Tva, [&g](const CL_Tva& t, int r) {
        g.setCell(2, r, t.Nom);
        g.setCell(3, r, t.Taux == 0.0f ? "     0" : Aff(t.Taux, 2));
    });
    ratesLoaded();
    CellInitiale(2, 1);
}

void VatRateEditor::chooseDefaultRate(CL_Tva* rate) {
    if (CL_Tva* t = heldRate(rate)) {
        TvaDefaut = t;
        t->Supprimable = 0;
    }
}

void VatRateEditor::chooseFixedAssetRate(CL_Tva* rate) {
    if (CL_Tva* t = heldRate(rate)) {
        TvaImmo = t;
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
    for (int r = 1; r < grid_.RowCount(); ++r)
        if (!grid_.rowIsBlank(r, 1)) rows.push_back({r, grid_.Cells(2, r), grid_.Cells(3, r)});
    return logProblems(tarvel::dict::checkVatRates(rows, TvaDefaut != nullptr, TvaImmo != nullptr,
                                                   [this](const std::string& k) { return texte(k); }));
}

void VatRateEditor::DeGrille(GridModel& g) {
    storeRowElements(g, V_Tva, [&](CL_Tva& t, int r) {
        t.Nom = g.Cells(2, r);
        t.Taux = GrilleFloat(3, r);
    });
    removeMarkedElements(V_Tva, isDefaultRate);
}

void VatRateEditor::OrdreDepuisGrille() {
    reorderFromRows(grid_, V_Tva);
    OrdreModifie = false;
}

void VatRateEditor::BtSupClick() {
    GrilleCourante = &grid_;
    CL_Tva* t = grid_.Objects<CL_Tva>(0, grid_.Row());
    if (!t) return;
    SelectLigne();
    if (!t->Supprimable || isDefaultRate(t)) {
        dialogs().message(texte("LC_Utilise"), "", Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
    } else {
        const std::string name = t->Nom.empty() ? tarvel::text::trimmed(grid_.Cells(2, grid_.Row())) : t->Nom;
        const std::string q = tarvel::shell::formatTableText(texte("L_SupQ"), {tarvel::shell::textArg(name)});
        if (dialogs().message(q, texte("L_SupT"), Dialogs::Buttons::YesNo, Dialogs::Icon::Question) ==
            Dialogs::Answer::Yes)
            removeCurrentRow(*this, t);
    }
    DeselectLigne();
}

void VatRateEditor::BtBnVideToutClick() {
    // The default and the fixed-asset rates are never removed.
    cleanAfterQuestion(texte("LC_Jefface"), texte("LC_Nettoyer"), [this] {
        return dropDeletableRows(
            grid_, [this](int r) { return grid_.Objects<CL_Tva>(0, r); },
            [](const CL_Tva* t) { return t->Supprimable && !isDefaultRate(t); }, [](CL_Tva* t) { V_Tva.sup(t); });
    });
}

}  // namespace tarvel::ui
