#include "dico/TTVDicoFrm.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <memory>

#include "common/dialogs.h"
#include "dico/dictionary_tree_editor.h"
#include "forms/dictionary_picks.h"
#include "datafile/CL_ES.h"
#include "model/CL_Elt.h"
#include "model/CL_EtatSortie.h"
#include "model/DataSet.h"
#include "qt/qt_text.h"
#include "qt/tree_view.h"
#include "common/CL_Trad.h"

using tarvel::Dialogs;
using tarvel::platform::Payload;
using tarvel::platform::TreeNode;
using tarvel::qt::toQString;

TTVDicoFrm::Openers TTVDicoFrm::openers;

namespace {

int screenWidth() {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().width() : 1024;
}

void report(const std::string& text) {
    tarvel::dialogs().message(text, "", Dialogs::Buttons::Ok, Dialogs::Icon::Error);
}

bool off(const tarvel::ui::SwitchOff& s) { return s && s(); }

}  // namespace

TTVDicoFrm::TTVDicoFrm(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    resize(184, 558);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    TVView = new tarvel::qt::TreeView(TV, this);
    layout->addWidget(TVView, 1);
    PanBas = new QFrame(this);
    auto* bottom = new QHBoxLayout(PanBas);
    BtBnRafraichir = new QPushButton(toQString(TitreRafraichir), PanBas);
    bottom->addWidget(BtBnRafraichir);
    layout->addWidget(PanBas);
    setWindowTitle(toQString(TitreFenetre));
    connect(BtBnRafraichir, &QPushButton::clicked, this, [this] { BtBnRafraichirClick(); });
    TV.OnClick = [this] { treeClicked(); };
    TV.OnDblClick = [this] { treeDoubleClicked(); };
}

void TTVDicoFrm::treeClicked() {
    clickedNode_ = TV.Selected();
    clickedAt_.start();
    TVDblClick();
}

void TTVDicoFrm::treeDoubleClicked() {
    // The first click of a double click on another node selected it, which has
    // picked it already: the element would go twice into the list.
    const bool sameGesture = clickedNode_ && clickedNode_ == TV.Selected() && clickedAt_.isValid() &&
                             clickedAt_.elapsed() <= QApplication::doubleClickInterval();
    clickedNode_ = nullptr;
    if (!sameGesture) TVDblClick();
}

TTVDicoFrm::~TTVDicoFrm() {
    TV.OnClick = nullptr;
    TV.OnDblClick = nullptr;
    delete TVView;  // before the tree it shows
}

void TTVDicoFrm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormActivate();
}

bool TTVDicoFrm::FormActivate() {
    move(screenWidth() - width(), y());
    const Openers& o = openers;
    switch (Mode) {
        case 18:
            MemoSaisie = o.memo;
            RGModif = o.dataEntryNotModifiable;
            return true;
        case 19:
            EditeurCible = o.indicator;
            RGModif = o.indicatorNotModifiable;
            return true;
        case 20:
        case 28:
            RGModif = o.stateNotModifiable;
            GrilleEtat = o.stateGrid;
            return true;
        case 170:
            EditeurCible = o.rule;
            return true;
        case 4:
        case 124:
        case 125: return true;
        case 29:
            report("TVDico Procedure");
            return false;
        default:
            report("Oubli dans TVDico");
            close();
            return false;
    }
}

void TTVDicoFrm::Remplir(CL_Agriculteur* farm, bool all) {
    RemplirTVDico(TV, farm, all);
    clickedNode_ = nullptr;
    filled_.see(Donnees());
    Agri = farm;
    agriNo_ = farm ? farm->No : 0;
    ToutElt = all;
}

bool TTVDicoFrm::filledAgain() {
    if (tarvel::model::stillHeld(filled_, Donnees(), Agri, agriNo_)) return false;
    if (ES) ES->IniV_Elt();
    Remplir(AgriEnCours, ToutElt);
    return true;
}

void TTVDicoFrm::BtBnRafraichirClick() {
    if (ES) ES->IniV_Elt();
    Remplir(AgriEnCours, ToutElt);
}

std::string TTVDicoFrm::NomDonneeTroupeau(int code) { return tarvel::forms::NomDonneeTroupeau(code); }

void TTVDicoFrm::TexteChaine(CL_Trad& trad) {
    TitreFenetre = trad.TrouveTexte("TVDicoFrm", "L_Dico");
    TitreRafraichir = trad.TrouveTexte("TVDicoFrm", "L_Raf");
    setWindowTitle(toQString(TitreFenetre));
    BtBnRafraichir->setText(toQString(TitreRafraichir));
}

void TTVDicoFrm::TVDblClick() {
    // The tree's elements went with data replaced, or with their farm, since: the tree is made again.
    if (filledAgain()) return;
    TreeNode* node = TV.Selected();
    if (!node || node->HasChildren() || node->Level() == 0) return;
    CL_Elt* e = node->Objects<CL_Elt>();
    if (!e) return;
    const Openers& o = openers;
    switch (Mode) {
        case 4: {
            if (e->Nature == 20 || !o.LBASimu) return;
            const int i = o.LBASimu->Add(e->displayName(), Payload::adopt(std::make_unique<CL_Elt>(*e)));
            o.LBASimu->setItemIndex(i);
            if (o.simulationModified) o.simulationModified();
            return;
        }
        case 18: pickForDataEntry(*e); return;
        case 19:
            if (!off(RGModif)) EditeurCible.append(tarvel::forms::referenceText(*e));
            return;
        case 20:
        case 28: pickForState(*e); return;
        case 124: pickForChart(*e); return;
        case 125:
            if (o.compare) o.compare(*e);
            return;
        case 170:
            EditeurCible.insert(tarvel::forms::referenceText(*e, false));
            if (o.ruleModified) o.ruleModified();
            return;
        default: report("Oubli dans TVDico TVDblClick");
    }
}

void TTVDicoFrm::pickForDataEntry(const CL_Elt& e) {
    const Openers& o = openers;
    const std::string reference = tarvel::forms::referenceText(e);
    auto* grid = o.dataEntryGrid;
    const int section = o.dataEntrySection ? o.dataEntrySection() : 0;
    if (grid && (section == 20 || section == 21) && grid->Col() == 2) {
        grid->setCell(2, grid->Row(), e.Nom);
        return;
    }
    if (off(RGModif)) return;
    MemoSaisie.insert(reference);
    if (o.dataEntryModified) o.dataEntryModified();
    if (o.takeMemoIntoCell) o.takeMemoIntoCell();
}

void TTVDicoFrm::pickForState(const CL_Elt& e) {
    auto* grid = GrilleEtat;
    if (!grid || off(RGModif)) return;
    const int row = grid->Row();
    if (grid->Objects<CL_Elt>(0, row)) {
        if (tarvel::dialogs().message(tarvel::forms::kToReplaceQuestion, tarvel::forms::kAttentionTitle, Dialogs::Buttons::YesNo,
                                      Dialogs::Icon::Question) != Dialogs::Answer::Yes)
            return;
    }
    // The row owns its copy until the editor stores the grid; an element the state's
    // list owns, or a shared layout line, is only let go, never deleted here.
    auto copy = std::make_unique<CL_Elt>(e);
    CL_Elt& c = *copy;
    grid->setPayload(0, row, Payload::adopt(std::move(copy)));
    grid->setCell(0, row, std::to_string(row));
    grid->setCell(2, row, c.Nom);
    if (c.Nature == 40)
        grid->setCell(3, row, NomDonneeTroupeau(c.Code2));
    else if (c.Categorie || !c.NomCat.empty())
        grid->setCell(3, row, c.NomCat);
    grid->setCell(4, row, c.NomPoste);
    if (row >= grid->RowCount() - 2) grid->setRowCount(row + 2);
    grid->setCursor(2, row + 1);
    if (openers.stateModified) openers.stateModified();
}

bool TTVDicoFrm::addCurve(tarvel::platform::ListModel& list, CL_Elt* e, const std::string& name) {
    if (list.Count() >= kMaxChartElements) {
        tarvel::dialogs().message(messageOr("TVDicoFrm", "L_PasPlusDe10", tarvel::forms::kAtMostTenElements),
                                  messageOr("TVDicoFrm", "L_Probleme", tarvel::forms::kProblemTitle),
                                  Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
        return false;
    }
    // A copy: the dictionary's elements go at the next rebuild, the chart list stays.
    list.Add(name, Payload::adopt(std::make_unique<CL_Elt>(*e)));
    return true;
}

void TTVDicoFrm::pickForChart(const CL_Elt& e) {
    const Openers& o = openers;
    const int axis = o.axis ? o.axis() : 0;
    tarvel::platform::ListModel* list = axis == 0 ? o.LBGauche : o.LBDroit;
    if (!list) return;
    auto* element = const_cast<CL_Elt*>(&e);
    if (e.Nature == 20) {
        if (!e.EtatSortie || !e.EtatSortie->LesElts) return;
        for (CL_Elt* line : *e.EtatSortie->LesElts) {
            if (!line || line->Nature == 102) continue;
            if (!addCurve(*list, line, line->Nom)) return;
        }
        return;
    }
    addCurve(*list, element, e.displayName());
}
