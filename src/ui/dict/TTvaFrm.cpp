#include "dict/TTvaFrm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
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

TTvaFrm* TvaFrm = nullptr;

TTvaFrm::TTvaFrm(QWidget* parent) : TForme00Frm(parent) {
    setObjectName("TvaFrm");
    addCaptions("Tva");
    setWindowTitle(QString::fromUtf8("Tva"));
    tarvel::qt::setHelpContext(this, 270);
    auto* top = static_cast<QHBoxLayout*>(PanHaut->layout());
    auto add = [&](const char* name, const char* text) {
        return tarvel::qt::addButton(PanHaut, top, name, QString::fromUtf8(text));
    };
    BtSup = add("BtSup", "Supprimer Ligne");
    BtBnVideTout = add("BtBnVideTout", "Supprime les éléments inutilisés");
    BtBnNotes = add("BtBnNotes", "Notes");
    // The notes editor is not part of this program yet.
    BtBnNotes->setEnabled(false);
    GBDefaut = new QGroupBox(QString::fromUtf8("Par Défaut"), PanHaut);
    GBDefaut->setObjectName("GBDefaut");
    auto* gb = new QGridLayout(GBDefaut);
    LabTva = tarvel::qt::makeNamed<QLabel>("LabTva", QString::fromUtf8("Tva"), GBDefaut);
    LabImmo = tarvel::qt::makeNamed<QLabel>("LabImmo", QString::fromUtf8("Immo"), GBDefaut);
    CBDefaut = new QComboBox(GBDefaut);
    CBDefaut->setObjectName("CBDefaut");
    CBImmo = new QComboBox(GBDefaut);
    CBImmo->setObjectName("CBImmo");
    gb->addWidget(LabTva, 0, 0);
    gb->addWidget(CBDefaut, 0, 1);
    gb->addWidget(LabImmo, 1, 0);
    gb->addWidget(CBImmo, 1, 1);
    top->addWidget(GBDefaut);
    ChBRepTout->hide();
    connect(BtSup, &QPushButton::clicked, this, [this] { BtSupClick(); });
    connect(BtBnVideTout, &QPushButton::clicked, this, [this] { BtBnVideToutClick(); });
    connect(CBDefaut, &QComboBox::activated, this, [this](int i) { CBDefautClick(i); });
    connect(CBImmo, &QComboBox::activated, this, [this](int i) { CBImmoClick(i); });
}

std::string TTvaFrm::texte(const std::string& key) const {
    auto it = texts_.find(key);
    const std::string text = it == texts_.end() ? caption(key) : it->second;
    return text.empty() ? key : text;
}

void TTvaFrm::TexteChaine(CL_Trad& trad) {
    TForme00Frm::TexteChaine(trad);
    texts_["L_SupQ"] = trad.L_SupQ;
    texts_["L_SupT"] = trad.L_SupT;
}

void TTvaFrm::openFrom(const tarvel::ui::ManagerRequest&) {
    show();
    raise();
    activateWindow();
    FormActivate();
}

void TTvaFrm::Personnaliser() {
    TitreGrille = tarvel::qt::fromQString(windowTitle()).text;
    TypeCol = "00TNT";
}

void TTvaFrm::DefinirLesGrilles() {
    Grille0.setTag(0);
    DeclareGrille(Grille0);
    GrilleCourante = &Grille0;
}

void TTvaFrm::IniGrille(GridModel& g) {
    g.setColCount(4);
    g.setFixedCols(2);
    g.setFixedRows(1);
    const int widths[4] = {20, 10, 64, 64};
    for (int c = 0; c < 4; ++c) g.setColWidth(c, widths[c]);
    TitrerGrilles();
}

void TTvaFrm::TitrerGrilles() {
    Grille0.setCell(2, 0, texte("LC_Nom"));
    Grille0.setCell(3, 0, texte("LC_Taux"));
}

void TTvaFrm::VersGrille(GridModel& g) {
    g.setRowCount(V_Tva.Nbelt + 3);
    for (int i = 0; i < V_Tva.Nbelt; ++i) {
        CL_Tva* t = V_Tva[i];
        const int r = i + 1;
        t->Flag = 'O';
        g.setObject(0, r, t);
        g.setCell(0, r, std::to_string(r));
        g.setCell(1, r, t->Supprimable ? "" : "*");
        g.setCell(2, r, t->Nom);
        g.setCell(3, r, t->Taux == 0.0f ? "     0" : Aff(t->Taux, 2));
    }
    RemplirCombos();
    CellInitiale(2, 1);
}

void TTvaFrm::RemplirCombos() {
    filling_ = true;
    CBDefaut->clear();
    CBImmo->clear();
    for (CL_Tva* t : V_Tva) {
        const QVariant v = QVariant::fromValue(static_cast<void*>(t));
        CBDefaut->addItem(toQString(t->Nom), v);
        CBImmo->addItem(toQString(t->Nom), v);
        if (t == TvaDefaut) CBDefaut->setCurrentIndex(CBDefaut->count() - 1);
        if (t == TvaImmo) CBImmo->setCurrentIndex(CBImmo->count() - 1);
    }
    if (!TvaDefaut) CBDefaut->setCurrentIndex(-1);
    if (!TvaImmo) CBImmo->setCurrentIndex(-1);
    filling_ = false;
}

CL_Tva* TTvaFrm::tvaDuCombo(QComboBox* cb, int index) const {
    if (index < 0 || index >= cb->count()) return nullptr;
    auto* t = static_cast<CL_Tva*>(cb->itemData(index).value<void*>());
    // Only a rate still in the dictionary may be chosen.
    for (CL_Tva* e : V_Tva)
        if (e == t) return t;
    return nullptr;
}

void TTvaFrm::CBDefautClick(int index) {
    if (filling_) return;
    if (CL_Tva* t = tvaDuCombo(CBDefaut, index)) {
        TvaDefaut = t;
        t->Supprimable = 0;
    }
}

void TTvaFrm::CBImmoClick(int index) {
    if (filling_) return;
    if (CL_Tva* t = tvaDuCombo(CBImmo, index)) {
        TvaImmo = t;
        t->Supprimable = 0;
    }
}

bool TTvaFrm::ControleCell(int, int row) {
    if (!GrilleCourante || LigneVide(row, 1)) return true;
    MontrerModifie(true);
    tarvel::ui::editedRowElement<CL_Tva>(*GrilleCourante, row);
    return true;
}

bool TTvaFrm::Stocker() {
    tarvel::errorLog().clear();
    if (!DerniereCell()) return false;
    if (!LabelModifieVisible()) return true;
    std::vector<tarvel::dict::VatRow> rows;
    for (int r = 1; r < Grille0.RowCount(); ++r)
        if (!Grille0.rowIsBlank(r, 1)) rows.push_back({r, Grille0.Cells(2, r), Grille0.Cells(3, r)});
    auto lines = tarvel::dict::checkVatRates(rows, TvaDefaut != nullptr, TvaImmo != nullptr,
                                             [this](const std::string& k) { return texte(k); });
    if (!lines.empty()) {
        for (const auto& l : lines) tarvel::errorLog().add(l);
        tarvel::errorLog().show();
        return false;
    }
    DeGrille(Grille0);
    if (OrdreModifie) OrdreDepuisGrille();
    if (ES) ES->ecrireFichier();
    MontrerModifie(false);
    return true;
}

void TTvaFrm::DeGrille(GridModel& g) {
    for (int r = 1; r < g.RowCount(); ++r) {
        if (g.rowIsBlank(r, 1)) continue;
        CL_Tva* t = g.Objects<CL_Tva>(0, r);
        if (!t) continue;
        if (t->Flag == 'N') tarvel::ui::handRowElementTo(g, r, t, V_Tva);
        if (t->Flag == 'N' || t->Flag == 'M' || t->Flag == 'O') {
            t->Nom = g.Cells(2, r);
            t->Taux = GrilleFloat(3, r);
        }
        t->Flag = 'O';
    }
    for (int i = V_Tva.Nbelt - 1; i >= 0; --i) {
        CL_Tva* t = V_Tva[i];
        if (t->Flag == 'S' && t != TvaDefaut && t != TvaImmo) V_Tva.sup(t);
    }
}

void TTvaFrm::OrdreDepuisGrille() {
    tarvel::dict::reorderLike(V_Tva, tarvel::ui::rowElements<CL_Tva>(Grille0));
    OrdreModifie = false;
}

void TTvaFrm::BtSupClick() {
    GrilleCourante = &Grille0;
    CL_Tva* t = Grille0.Objects<CL_Tva>(0, Grille0.Row());
    if (!t) return;
    SelectLigne();
    if (!t->Supprimable || t == TvaDefaut || t == TvaImmo) {
        tarvel::dialogs().message(texte("LC_Utilise"), "", tarvel::Dialogs::Buttons::Ok,
                                  tarvel::Dialogs::Icon::Warning);
    } else {
        const std::string name = t->Nom.empty() ? tarvel::text::trimmed(Grille0.Cells(2, Grille0.Row())) : t->Nom;
        const std::string q = tarvel::shell::formatTableText(texte("L_SupQ"), {tarvel::shell::textArg(name)});
        if (tarvel::dialogs().message(q, texte("L_SupT"), tarvel::Dialogs::Buttons::YesNo,
                                      tarvel::Dialogs::Icon::Question) == tarvel::Dialogs::Answer::Yes) {
            t->Flag = 'S';
            MontrerModifie(true);
            SupprimeLignes(1);
        }
    }
    DeselectLigne();
}

void TTvaFrm::BtBnVideToutClick() {
    if (tarvel::dialogs().message(texte("LC_Jefface"), texte("LC_Nettoyer"), tarvel::Dialogs::Buttons::YesNo,
                                  tarvel::Dialogs::Icon::Question) != tarvel::Dialogs::Answer::Yes)
        return;
    bool any = false;
    for (int r = 1; r < Grille0.RowCount(); ++r) {
        CL_Tva* t = Grille0.Objects<CL_Tva>(0, r);
        if (!t) continue;
        any = true;
        // The default and the fixed-asset rates are never removed.
        if (t->Supprimable && t != TvaDefaut && t != TvaImmo) {
            Grille0.clearObject(0, r);
            V_Tva.sup(t);
        }
    }
    if (!any) return;
    VideGrille(Grille0);
    VersGrille(Grille0);
    MontrerModifie(true);
}
