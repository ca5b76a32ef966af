#include "dict/TSysUniteFrm.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "common/dialogs.h"
#include "common/error_log.h"
#include "common/text.h"
#include "dict/dictionary_checks.h"
#include "dict/vector_order.h"
#include "forms/grid_rows.h"
#include "datafile/CL_ES.h"
#include "model/CL_SystemeUnite.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"
#include "qt/help_viewer.h"
#include "qt/qt_text.h"
#include "qt/widget_helpers.h"
#include "common/CL_Trad.h"
#include "common/safe_format.h"

using tarvel::platform::GridModel;
using tarvel::qt::toQString;

TSysUniteFrm* SysUniteFrm = nullptr;

namespace {

constexpr int kColCurrency = 7;
const char* const kCurrencyYes = "  O";
const char* const kCurrencyNo = "  N";

}  // namespace

TSysUniteFrm::TSysUniteFrm(QWidget* parent) : TForme00Frm(parent) {
    setObjectName("SysUniteFrm");
    addCaptions("SysUnite");
    setWindowTitle(QString::fromUtf8("Système d'unités"));
    tarvel::qt::setHelpContext(this, 260);
    auto* top = static_cast<QHBoxLayout*>(PanHaut->layout());
    LabForme = new QLabel(QString::fromUtf8("Systèmes d'unité"), PanHaut);
    LabForme->setObjectName("LabForme");
    top->insertWidget(0, LabForme);
    BtReportDroit = tarvel::qt::addButton(PanHaut, top, "BtReportDroit", QString::fromUtf8("Report à droite"));
    BtSup = tarvel::qt::addButton(PanHaut, top, "BtSup", QString::fromUtf8("Supprimer Ligne"));
    BtBnVideTout = tarvel::qt::addButton(PanHaut, top, "BtBnVideTout", QString::fromUtf8("Supprime les éléments inutilisés"));
    BtBnNotes = tarvel::qt::addButton(PanHaut, top, "BtBnNotes", QString::fromUtf8("Notes"));
    // The notes editor is not part of this program yet.
    BtBnNotes->setEnabled(false);
    GBMonnaie = new QGroupBox(QString::fromUtf8("Monnaie Utilisée"), PanHaut);
    GBMonnaie->setObjectName("GBMonnaie");
    auto* gb = new QHBoxLayout(GBMonnaie);
    LabMonnaie = new QLabel(GBMonnaie);
    LabMonnaie->setObjectName("LabMonnaie");
    gb->addWidget(LabMonnaie);
    top->addWidget(GBMonnaie);
    connect(BtReportDroit, &QPushButton::clicked, this, [this] { BtReportDroitClick(); });
    connect(BtSup, &QPushButton::clicked, this, [this] { BtSupClick(); });
    connect(BtBnVideTout, &QPushButton::clicked, this, [this] { BtBnVideToutClick(); });
}

std::string& TSysUniteFrm::Notes() { return Donnees().Document.NotesSysUnite; }

std::string TSysUniteFrm::texte(const std::string& key) const {
    auto it = texts_.find(key);
    return it == texts_.end() || it->second.empty() ? key : it->second;
}

void TSysUniteFrm::TexteChaine(CL_Trad& trad) {
    TForme00Frm::TexteChaine(trad);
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

void TSysUniteFrm::openFrom(const tarvel::ui::ManagerRequest&) {
    show();
    raise();
    activateWindow();
    FormActivate();
}

// ----- template steps

void TSysUniteFrm::Personnaliser() {
    TitreGrille = tarvel::qt::fromQString(LabForme->text()).text;
    TypeCol = "00TTTNNT";
    DecimalesCol = "     33";
}

void TSysUniteFrm::DefinirLesGrilles() {
    Grille0.setTag(0);
    DeclareGrille(Grille0);
    GrilleCourante = &Grille0;
}

void TSysUniteFrm::IniGrille(GridModel& g) {
    g.setColCount(8);
    g.setFixedCols(2);
    g.setFixedRows(1);
    const int widths[8] = {20, 10, 64, 64, 64, 64, 64, 64};
    for (int c = 0; c < 8; ++c) g.setColWidth(c, widths[c]);
    TitrerGrilles();
}

void TSysUniteFrm::TitrerGrilles() {
    for (int c = 2; c < 8; ++c) Grille0.setCell(c, 0, texte("L_Titre" + std::to_string(c - 1)));
}

void TSysUniteFrm::VersGrille(GridModel& g) {
    g.setRowCount(V_SystemeUnite.Nbelt + 3);
    OrdreModifie = false;
    montrerMonnaie(SysMonnaie);
    for (int i = 0; i < V_SystemeUnite.Nbelt; ++i) {
        CL_SystemeUnite* s = V_SystemeUnite[i];
        const int r = i + 1;
        s->Flag = 'O';
        g.setObject(0, r, s);
        g.setCell(0, r, std::to_string(r));
        g.setCell(1, r, s->Supprimable ? "" : "*");
        g.setCell(2, r, s->UUt);
        g.setCell(3, r, s->UTrans);
        g.setCell(4, r, s->UGlobal);
        g.setCell(5, r, s->Ratio21 == 0.0f ? " " : Aff(s->Ratio21, 3));
        g.setCell(6, r, s->Ratio32 == 0.0f ? " " : Aff(s->Ratio32, 3));
        g.setCell(kColCurrency, r, s == SysMonnaie ? kCurrencyYes : kCurrencyNo);
    }
    CellInitiale(2, 1);
}

CL_SystemeUnite* TSysUniteFrm::systemeDeLigne(int row) const {
    return GrilleCourante ? GrilleCourante->Objects<CL_SystemeUnite>(0, row) : nullptr;
}

void TSysUniteFrm::montrerMonnaie(const CL_SystemeUnite* s) {
    monnaie_ = s ? s->UTrans : std::string();
    LabMonnaie->setText(toQString(monnaie_));
}

void TSysUniteFrm::marquerMonnaie(int row) {
    GridModel& g = *GrilleCourante;
    for (int r = 1; r < g.RowCount(); ++r)
        if (!CellVide(kColCurrency, r)) g.setCell(kColCurrency, r, kCurrencyNo);
    g.setCell(kColCurrency, row, kCurrencyYes);
}

bool TSysUniteFrm::ControleCell(int col, int row) {
    if (!GrilleCourante || LigneVide(row, 1)) return true;
    MontrerModifie(true);
    CL_SystemeUnite* s = tarvel::ui::editedRowElement<CL_SystemeUnite>(*GrilleCourante, row);
    if (col == kColCurrency && tarvel::dict::marksCurrency(GrilleCourante->Cells(col, row))) {
        if (SysMonnaie && SysMonnaie != s && V_Produit.Nbelt > 0) {
            tarvel::dialogs().message(texte("L_ImpoChg_monnaie"), "", tarvel::Dialogs::Buttons::Ok,
                                      tarvel::Dialogs::Icon::Warning);
            GrilleCourante->setCell(col, row, kCurrencyNo);
        } else {
            // The currency itself changes when the grid is stored: a row that is
            // then dropped must not leave the program with an orphan currency.
            marquerMonnaie(row);
            monnaie_ = tarvel::text::trimmed(GrilleCourante->Cells(3, row));
            LabMonnaie->setText(toQString(monnaie_));
        }
    }
    return true;
}

bool TSysUniteFrm::Stocker() {
    tarvel::errorLog().clear();
    if (!DerniereCell()) return false;
    if (!LabelModifieVisible()) return true;
    GridModel& g = Grille0;
    std::vector<tarvel::dict::UnitSystemRow> rows;
    for (int r = 1; r < g.RowCount(); ++r) {
        if (g.rowIsBlank(r, 1)) continue;
        rows.push_back({r, g.Cells(2, r), g.Cells(3, r), g.Cells(4, r), g.Cells(5, r), g.Cells(6, r),
                        g.Cells(kColCurrency, r)});
        g.setCell(kColCurrency, r, tarvel::dict::marksCurrency(g.Cells(kColCurrency, r)) ? kCurrencyYes : kCurrencyNo);
    }
    auto lines = tarvel::dict::checkUnitSystems(rows, [this](const std::string& k) { return texte(k); });
    if (!lines.empty()) {
        for (const auto& l : lines) tarvel::errorLog().add(l);
        tarvel::errorLog().show();
        return false;
    }
    DeGrille(g);
    if (OrdreModifie) OrdreDepuisGrille();
    if (ES) ES->ecrireFichier();
    MontrerModifie(false);
    return true;
}

void TSysUniteFrm::DeGrille(GridModel& g) {
    for (int r = 1; r < g.RowCount(); ++r) {
        if (g.rowIsBlank(r, 1)) continue;
        CL_SystemeUnite* s = g.Objects<CL_SystemeUnite>(0, r);
        if (!s) continue;
        if (s->Flag == 'N') tarvel::ui::handRowElementTo(g, r, s, V_SystemeUnite);
        if (s->Flag == 'N' || s->Flag == 'M' || s->Flag == 'O') {
            s->UUt = tarvel::text::trimmed(g.Cells(2, r));
            s->UTrans = tarvel::text::trimmed(g.Cells(3, r));
            s->UGlobal = tarvel::text::trimmed(g.Cells(4, r));
            s->Ratio21 = GrilleFloat(5, r);
            s->Ratio32 = GrilleFloat(6, r);
            const std::string m = tarvel::text::trimmed(g.Cells(kColCurrency, r));
            s->Monnaie = m.empty() ? 'N' : m[0];
        }
        if (s->Monnaie == 'O') {
            if (SysMonnaie && SysMonnaie != s && V_Produit.Nbelt > 0) {
                g.setCell(kColCurrency, r, kCurrencyNo);
                s->Monnaie = 'N';
                tarvel::dialogs().message(texte("L_ImpoChg_monnaie"), "", tarvel::Dialogs::Buttons::Ok,
                                          tarvel::Dialogs::Icon::Warning);
            } else {
                GrilleCourante = &g;
                marquerMonnaie(r);
                if (SysMonnaie && SysMonnaie != s) SysMonnaie->Monnaie = 'N';
                SysMonnaie = s;
                montrerMonnaie(s);
            }
        }
        s->Flag = 'O';
    }
    for (int i = V_SystemeUnite.Nbelt - 1; i >= 0; --i)
        if (V_SystemeUnite[i]->Flag == 'S' && V_SystemeUnite[i] != SysMonnaie) V_SystemeUnite.sup(V_SystemeUnite[i]);
}

void TSysUniteFrm::OrdreDepuisGrille() {
    tarvel::dict::reorderLike(V_SystemeUnite, tarvel::ui::rowElements<CL_SystemeUnite>(Grille0));
    OrdreModifie = false;
}

// ----- commands

void TSysUniteFrm::BtSupClick() {
    GrilleCourante = &Grille0;
    CL_SystemeUnite* s = systemeDeLigne(Grille0.Row());
    if (!s) return;
    SelectLigne();
    if (!s->Supprimable || s == SysMonnaie) {
        tarvel::dialogs().message(texte("L_Utilise"), "", tarvel::Dialogs::Buttons::Ok,
                                  tarvel::Dialogs::Icon::Warning);
        return;
    }
    const std::string name = s->UUt.empty() ? tarvel::text::trimmed(Grille0.Cells(2, Grille0.Row())) : s->UUt;
    const std::string q = tarvel::shell::formatTableText(texte("L_SupQ"), {tarvel::shell::textArg(name)});
    if (tarvel::dialogs().message(q, texte("L_SupT"), tarvel::Dialogs::Buttons::YesNo,
                                  tarvel::Dialogs::Icon::Question) != tarvel::Dialogs::Answer::Yes)
        return;
    s->Flag = 'S';
    MontrerModifie(true);
    SupprimeLignes(1);
}

void TSysUniteFrm::BtBnVideToutClick() {
    if (tarvel::dialogs().message(texte("L_SupInutQ"), texte("L_SupInutT"), tarvel::Dialogs::Buttons::YesNo,
                                  tarvel::Dialogs::Icon::Question) != tarvel::Dialogs::Answer::Yes)
        return;
    bool any = false;
    for (int r = 1; r < Grille0.RowCount(); ++r) {
        CL_SystemeUnite* s = Grille0.Objects<CL_SystemeUnite>(0, r);
        if (!s) continue;
        any = true;
        // The currency is never removed, whatever its flag says.
        if (s->Supprimable && s != SysMonnaie) {
            Grille0.clearObject(0, r);
            V_SystemeUnite.sup(s);
        }
    }
    if (!any) return;
    VideGrille(Grille0);
    VersGrille(Grille0);
    MontrerModifie(true);
}

void TSysUniteFrm::BtReportDroitClick() {
    GridModel& g = Grille0;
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
