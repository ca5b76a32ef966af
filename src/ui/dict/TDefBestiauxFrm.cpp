#include "dict/TDefBestiauxFrm.h"

#include <QLabel>
#include <QPushButton>

#include "common/dialogs.h"
#include "common/error_log.h"
#include "common/text.h"
#include "dict/herd_kinds.h"
#include "forms/grid_row_editors.h"
#include "model/CL_Categorie.h"
#include "datafile/CL_ES.h"
#include "model/CL_Item.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"
#include "qt/help_viewer.h"
#include "qt/qt_text.h"
#include "common/CL_Trad.h"
#include "common/safe_format.h"

using tarvel::platform::GridModel;
using tarvel::platform::Payload;

namespace {

constexpr int kColValInv = 3, kColPrix = 4, kColTva = 5, kColOrigine = 6;
constexpr int kLinkCols[] = {6, 7, 9, 11, 13};


}  // namespace

std::string TDefBestiauxFrm::texteBestiaux(const char* key) {
    return messageOrKey("DefBestiauxFrm", key);
}

TDefBestiauxFrm::TDefBestiauxFrm(QWidget* parent) : TDefItemFrm(parent) {
    setObjectName("DefBestiauxFrm");
    addCaptions("DefBestiaux");
    tarvel::qt::setHelpContext(this, 410);
    BtBnUnite->hide();
    BtRecopBas->hide();
}

void TDefBestiauxFrm::Personnaliser() {
    if (Categorie) LabCatVar->setText(tarvel::qt::toQString(Categorie->Nom));
    Grille0.setColCount(15);
    TypeCol = "00TNNONNNNNNNN";
    DecimalesCol = "   22   0 0 0 0";  // values and prices, then the percentages
    ColNom = 2;
    ColTva = kColTva;
    ColUnite = ColPrix = 0;
    Regles = {};
    TitrerGrilles();
}

void TDefBestiauxFrm::TitrerGrilles() {
    const std::string caption = Trad ? Trad->Message("DefBestiauxFrm", "L_MvtTroupeau") : std::string();
    if (!caption.empty()) setWindowTitle(tarvel::qt::toQString(caption));
    const auto titles = titres("DefBestiauxFrm", ",,Nom,Val Inv,Prix,Tva,Origine,Donne,%,Donne,%,Donne,%,Donne,%");
    for (int c = 0; c < 15 && c < static_cast<int>(titles.size()); ++c) Grille0.setCell(c, 0, titles[c]);
}

void TDefBestiauxFrm::IniGrille(GridModel& g) {
    g.setFixedCols(2);
    g.setFixedRows(1);
    const int widths[15] = {20, 10, 128, 64, 64, 64, 96, 40, 40, 40, 40, 40, 40, 40, 40};
    for (int c = 0; c < 15; ++c) g.setColWidth(c, widths[c]);
    AjoutAuto = true;
}

CL_Bestiaux* TDefBestiauxFrm::kindOfRow(int row) const { return Grille0.Objects<CL_Bestiaux>(0, row); }
CL_Item* TDefBestiauxFrm::itemOfRow(int row) const { return kindOfRow(row); }

// The row holds the kind as a kind, so that kindOfRow finds it.
void TDefBestiauxFrm::putItemOnRow(int row, CL_Item* item) {
    tarvel::ui::showRowElement(Grille0, row, static_cast<CL_Bestiaux*>(item));
}

CL_Item* TDefBestiauxFrm::createRowItem(int row) {
    Grille0.setPayload(0, row, Payload::adopt(std::make_unique<CL_Bestiaux>()));
    return kindOfRow(row);
}

void TDefBestiauxFrm::insertItem(int row, CL_Item* item) {
    CL_Bestiaux* b = kindOfRow(row);
    if (!b || b != item) return;
    tarvel::ui::handRowElementTo(Grille0, row, b, V_Bestiaux);
}

void TDefBestiauxFrm::removeItem(CL_Item* item) {
    for (CL_Bestiaux* b : V_Bestiaux)
        if (b == item) {
            V_Bestiaux.sup(b);
            return;
        }
}

std::vector<CL_Item*> TDefBestiauxFrm::elements() const {
    return std::vector<CL_Item*>(V_Bestiaux.begin(), V_Bestiaux.begin() + V_Bestiaux.Nbelt);
}

void TDefBestiauxFrm::applyOrder(const std::vector<CL_Item*>&) {
    std::vector<CL_Bestiaux*> order;
    for (int r = 1; r < Grille0.RowCount(); ++r)
        if (CL_Bestiaux* b = kindOfRow(r)) order.push_back(b);
    tarvel::dict::orderCategorySlots(V_Bestiaux, Categorie, order);
}

void TDefBestiauxFrm::AffItem(int row, CL_Item* item) {
    auto* b = static_cast<CL_Bestiaux*>(item);
    GridModel& g = Grille0;
    g.setCell(2, row, b->Nom);
    g.setCell(kColValInv, row, b->ValInv == 0.0f ? std::string() : Aff(b->ValInv, 2));
    g.setCell(kColPrix, row, b->Prix == 0.0f ? std::string() : Aff(b->Prix, 2));
    showVat(row, b->Tva);
    g.setCell(kColOrigine, row, b->NoOrigine == -1 ? std::string() : AffEntier(b->NoOrigine));
    for (int i = 0; i < 4; ++i) {
        g.setCell(7 + 2 * i, row, AffEntier(b->Donne[i]));
        g.setCell(8 + 2 * i, row, b->DonnePcent[i] == 0.0f ? std::string() : Aff(b->DonnePcent[i], 0));
    }
}

void TDefBestiauxFrm::LireItem(CL_Item* item, int row) {
    auto* b = static_cast<CL_Bestiaux*>(item);
    b->Nom = tarvel::text::trimmed(Grille0.Cells(2, row));
    b->Tva = vatOfRow(row);
    b->NoTva = b->Tva ? b->Tva->No : -1;
    b->Categorie = Categorie;
    b->NoCategorie = Categorie ? Categorie->No : -1;
    b->ValInv = GrilleFloat(kColValInv, row);
    b->Prix = GrilleFloat(kColPrix, row);
    for (int i = 0; i < 4; ++i) {
        b->Donne[i] = GrilleInt(7 + 2 * i, row);
        b->DonnePcent[i] = GrilleFloat(8 + 2 * i, row);
    }
}

bool TDefBestiauxFrm::VerifItems(GridModel& g) {
    tarvel::errorLog().clear();
    Erreur = false;
    GrilleCourante = &g;
    ControleNom(g);
    std::vector<tarvel::dict::HerdRow> rows;
    std::vector<bool> filled(g.RowCount(), false);
    for (int r = 1; r < g.RowCount(); ++r) {
        if (g.rowIsBlank(r, 1)) continue;
        filled[r] = true;
        if (!vatOfRow(r) && TvaDefaut) showVat(r, TvaDefaut);
        rows.push_back({r, g.Cells(kColValInv, r), g.Cells(kColPrix, r), g.Cells(kColOrigine, r)});
    }
    auto check = tarvel::dict::checkHerdRows(rows, g.RowCount(), filled,
                                             [](const std::string& k) { return texteBestiaux(k.c_str()); });
    for (auto [row, origin] : check.origins)
        if (CL_Bestiaux* b = kindOfRow(row)) b->NoOrigine = origin;
    for (const auto& l : check.lines) tarvel::errorLog().add(l);
    if (!check.lines.empty()) Erreur = true;
    if (Erreur) tarvel::errorLog().show();
    return !Erreur;
}

template <class F>
void TDefBestiauxFrm::renumberLinks(F change) {
    for (int r = 1; r < Grille0.RowCount(); ++r) {
        if (!kindOfRow(r)) continue;
        for (int c : kLinkCols) {
            const std::string t = tarvel::text::trimmed(Grille0.Cells(c, r));
            if (t.empty()) continue;
            const int before = GrilleInt(c, r);
            const int after = change(before);
            if (after != before) Grille0.setCell(c, r, after == 0 ? std::string() : std::to_string(after));
        }
    }
}

void TDefBestiauxFrm::moveRowUp() {
    GrilleCourante = &Grille0;
    const int r = Grille0.Row();
    ItemEditor::moveRowUp();
    if (r >= 2) renumberLinks([r](int l) { return tarvel::dict::linkAfterSwap(l, r - 1, r); });
}

void TDefBestiauxFrm::moveRowDown() {
    GrilleCourante = &Grille0;
    const int r = Grille0.Row();
    // A kind moves down only over another kind.
    if (!kindOfRow(r + 1)) return;
    ItemEditor::moveRowDown();
    renumberLinks([r](int l) { return tarvel::dict::linkAfterSwap(l, r, r + 1); });
}

std::string TDefBestiauxFrm::removalQuestion(const CL_Item& item) const {
    return tarvel::shell::formatTableText(texteBestiaux("L_AttSupp"), {tarvel::shell::textArg(item.Nom)});
}

// Links to the removed kind name nothing now, rather than the kind below it.
void TDefBestiauxFrm::rowRemoved(int row) {
    renumberLinks([row](int l) { return tarvel::dict::linkAfterRemoval(l, row); });
}

void TDefBestiauxFrm::BtRepBasClick() {
    const int row = Grille0.Row(), col = Grille0.Col();
    if (!kindOfRow(row)) return;
    if (col == kColValInv || col == kColPrix) {
        ReporterTexte(Grille0.Cells(col, row), col);
    } else if (col == kColTva) {
        ReporterTva(vatOfRow(row));
    }
}
