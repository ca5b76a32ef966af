#include "dict/TEspeceFrm.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "activity/TGereEspeceFrm.h"
#include "common/dialogs.h"
#include "common/error_log.h"
#include "common/text.h"
#include "dict/species_rules.h"
#include "forms/grid_rows.h"
#include "datafile/CL_ES.h"
#include "model/CL_Espece.h"
#include "model/DataSet.h"
#include "qt/help_viewer.h"
#include "qt/qt_text.h"
#include "qt/widget_helpers.h"
#include "common/CL_Trad.h"
#include "common/safe_format.h"

using tarvel::Dialogs;
using tarvel::platform::GridModel;

TEspeceFrm* EspeceFrm = nullptr;

namespace {

constexpr int kCols = TEspeceFrm::kFirstPhaseCol + CL_Espece::kMaxPhases;  // 45, the last 26 not shown
constexpr int kLastShownCol = TEspeceFrm::kFirstPhaseCol + TEspeceFrm::kShownPhases - 1;

std::string rowText(const std::string& format, int row) {
    return tarvel::shell::formatTableText(format, {tarvel::shell::integerArg(row)});
}

}  // namespace

std::string TEspeceFrm::texteEspece(const char* key) {
    return messageOrKey("EspeceFrm", key);
}

TEspeceFrm::TEspeceFrm(QWidget* parent) : TSysUniteFrm(parent) {
    setObjectName("EspeceFrm");
    // Its own captions, not those of the unit systems.
    removeCaptions("SysUnite");
    addCaptions("Espece");
    tarvel::qt::setHelpContext(this, 530);
    GBMonnaie->hide();
    BtReportDroit->hide();
    auto* top = static_cast<QHBoxLayout*>(PanHaut->layout());
    LabPhase = new QLabel(PanHaut);
    LabPhase->setObjectName("LabPhase");
    top->addWidget(LabPhase);
    BtBn123 = tarvel::qt::addButton(PanHaut, top, "BtBn123", QString::fromUtf8("1 2 3 ..."));
    BtBnMaz = tarvel::qt::addButton(PanHaut, top, "BtBnMaz", QString::fromUtf8("0 ->"));
    // The row deletion of species replaces that of unit systems.
    BtSup->disconnect();
    connect(BtSup, &QPushButton::clicked, this, [this] { BtSupClick(); });
    connect(BtBn123, &QPushButton::clicked, this, [this] { BtBn123Click(); });
    connect(BtBnMaz, &QPushButton::clicked, this, [this] { BtBnMazClick(); });
}

void TEspeceFrm::Personnaliser() {
    TitreGrille = tarvel::qt::fromQString(LabForme->text()).text;
    TypeCol = "00T" + std::string(kCols - 3, 'N');
}

void TEspeceFrm::IniGrille(GridModel& g) {
    g.setColCount(kCols);
    g.setFixedCols(2);
    g.setFixedRows(1);
    const int widths[5] = {20, 10, 128, 64, 64};
    for (int c = 0; c < 5; ++c) g.setColWidth(c, widths[c]);
    for (int c = 5; c < kCols; ++c) g.setColWidth(c, c <= kLastShownCol ? 32 : 0);
    for (int c = kFirstPhaseCol; c < kCols; ++c) g.setCell(c, 0, std::to_string(c - kFirstPhaseCol + 1));
    TitrerGrilles();
}

void TEspeceFrm::TitrerGrilles() {
    Grille0.setCell(2, 0, texteEspece("L_Espece"));
    Grille0.setCell(3, 0, texteEspece("L_DebAmor"));
    Grille0.setCell(4, 0, texteEspece("L_Maxi"));
}

void TEspeceFrm::VersGrille(GridModel& g) {
    g.setRowCount(V_Espece.Nbelt + 3);
    for (int i = 0; i < V_Espece.Nbelt; ++i) {
        CL_Espece* e = V_Espece[i];
        const int r = i + 1;
        e->Flag = 'O';
        g.setObject(0, r, e);
        g.setCell(0, r, std::to_string(r));
        g.setCell(1, r, e->Supprimable ? "" : "*");
        g.setCell(2, r, e->Nom);
        g.setCell(3, r, e->DebAmor ? std::to_string(e->DebAmor) : "");
        g.setCell(4, r, e->DurAmor ? std::to_string(e->DurAmor) : "");
        for (int j = 0; j < CL_Espece::kMaxPhases && e->Phase[j] != 0; ++j)
            g.setCell(kFirstPhaseCol + j, r, std::to_string(e->Phase[j]));
    }
    CellInitiale(2, 1);
}

void TEspeceFrm::CellDebut() {
    if (!GrilleCourante) return;
    GridEntryForm::CellDebut();
}

CL_Espece* TEspeceFrm::especeDeLigne(int row) const {
    return GrilleCourante ? GrilleCourante->Objects<CL_Espece>(0, row) : nullptr;
}

bool TEspeceFrm::ControleCell(int, int row) {
    if (!GrilleCourante || LigneVide(row, 1)) return true;
    // A new species row brings a blank row for the next one.
    const bool fresh = !especeDeLigne(row);
    tarvel::ui::editedRowElement<CL_Espece>(*GrilleCourante, row);
    if (fresh) GrilleCourante->setRowCount(GrilleCourante->RowCount() + 1);
    return true;
}

tarvel::dict::SpeciesRow TEspeceFrm::ligne(int row) const {
    const GridModel& g = Grille0;
    tarvel::dict::SpeciesRow r;
    r.name = g.Cells(2, row);
    r.debAmor = g.Cells(3, row);
    r.durAmor = g.Cells(4, row);
    for (int j = 0; j < CL_Espece::kMaxPhases; ++j) r.phases[j] = g.Cells(kFirstPhaseCol + j, row);
    return r;
}

void TEspeceFrm::LireLigne(int row, CL_Espece& species) const {
    tarvel::dict::readSpeciesRow(ligne(row), species);
}

bool TEspeceFrm::Stocker() {
    tarvel::errorLog().clear();
    if (!DerniereCell()) return false;
    if (!LabelModifieVisible()) return true;
    GridModel& g = Grille0;
    bool ok = true;
    auto tell = [](const std::string& text) {
        tarvel::errorLog().add(text);
        tarvel::dialogs().message(text, "", Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
    };
    using K = tarvel::dict::SpeciesRowIssue::Kind;
    for (int r = 1; r < g.RowCount(); ++r) {
        if (g.rowIsBlank(r, 1)) continue;
        tarvel::dict::SpeciesRow row = ligne(r);
        for (const auto& issue : tarvel::dict::checkSpeciesRow(row)) {
            ok = ok && !issue.fails;
            switch (issue.kind) {
                case K::PasEsp: tell(rowText(texteEspece("L_PasEsp"), r)); break;
                case K::PasDebAmor: tell(rowText(texteEspece("L_PasDebAmor"), r)); break;
                case K::Dur100:
                    g.setCell(4, r, row.durAmor);
                    tell(rowText(texteEspece("L_Dur100"), r));
                    break;
                case K::MisA1:
                    g.setCell(kFirstPhaseCol, r, row.phases[0]);
                    tell(rowText(texteEspece("L_MisA1"), r));
                    break;
                case K::Incoherent: tell(rowText(texteEspece("L_Incoherent"), r)); break;
            }
        }
    }
    if (!ok) {
        tarvel::errorLog().show();
        return false;
    }
    DeGrille(g);
    if (ES) ES->ecrireFichier();
    MontrerModifie(false);
    if (GereEspeceFrm && GereEspeceFrm->isVisible()) GereEspeceFrm->Rafraichir();
    return true;
}

void TEspeceFrm::DeGrille(GridModel& g) {
    for (int r = 1; r < g.RowCount(); ++r) {
        if (g.rowIsBlank(r, 1)) continue;
        CL_Espece* e = g.Objects<CL_Espece>(0, r);
        if (!e) continue;
        if (e->Flag == 'N') {
            LireLigne(r, *e);
            tarvel::ui::handRowElementTo(g, r, e, V_Espece);
            e->Flag = 'M';
        } else if (e->Flag == 'M' || e->Flag == 'O') {
            LireLigne(r, *e);
        }
    }
    for (int i = V_Espece.Nbelt - 1; i >= 0; --i)
        if (V_Espece[i]->Flag == 'S') V_Espece.sup(V_Espece[i]);
}

void TEspeceFrm::BtSupClick() {
    GrilleCourante = &Grille0;
    CL_Espece* e = especeDeLigne(Grille0.Row());
    if (!e) return;
    SelectLigne();
    if (!e->Supprimable) {
        tarvel::dialogs().message(texteEspece("L_Util"), "", Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
        DeselectLigne();
        return;
    }
    const std::string q = tarvel::shell::formatTableText(Trad ? Trad->L_SupQ : std::string("L_SupQ"),
                                                         {tarvel::shell::textArg(e->Nom)});
    if (tarvel::dialogs().message(q, Trad ? Trad->L_SupT : std::string("L_SupT"), Dialogs::Buttons::YesNo,
                                  Dialogs::Icon::Question) != Dialogs::Answer::Yes)
        return;
    e->Flag = 'S';
    MontrerModifie(true);
    SupprimeLignes(1);
}

void TEspeceFrm::BtBn123Click() {
    if (tarvel::dialogs().message(texteEspece("L_Annees123"), texteEspece("L_CreerQ"), Dialogs::Buttons::YesNo,
                                  Dialogs::Icon::Question) != Dialogs::Answer::Yes)
        return;
    const int row = Grille0.Row();
    if (row < 1) return;
    for (int j = 0; j < kShownPhases; ++j) Grille0.setCell(kFirstPhaseCol + j, row, std::to_string(j + 1));
    GrilleCourante = &Grille0;
    ControleCell(kFirstPhaseCol, row);
    MontrerModifie(true);
}

void TEspeceFrm::BtBnMazClick() {
    const int row = Grille0.Row();
    if (row < 1) return;
    for (int c = std::max(Grille0.Col(), 2); c <= kLastShownCol; ++c) Grille0.setCell(c, row, "");
    GrilleCourante = &Grille0;
    ControleCell(Grille0.Col(), row);
    MontrerModifie(true);
}
