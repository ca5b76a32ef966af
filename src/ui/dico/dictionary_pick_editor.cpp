#include "dico/dictionary_pick_editor.h"

#include <memory>

#include "calc/output_state_catalogue.h"
#include "datafile/CL_ES.h"
#include "dico/dictionary_tree_editor.h"
#include "forms/dictionary_picks.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Elt.h"
#include "model/CL_EtatSortie.h"
#include "model/DataSet.h"
#include "payload.h"

namespace tarvel::ui {

using platform::Payload;
using platform::TreeNode;

void FormulaText::insert(const std::string& what) const {
    if (!bound()) return;
    replace(forms::insertAtCaret(text(), caret ? caret() : 0, what));
}

void FormulaText::insertReference(const std::string& reference) const {
    if (!bound()) return;
    replace(forms::insertReference(text(), caret ? caret() : 0, reference));
}

void FormulaText::appendReference(const std::string& reference) const {
    if (!bound()) return;
    // A caret at the start stands for the end.
    replace(forms::insertReference(text(), 0, reference));
}

namespace {

bool off(const SwitchOff& s) { return s && s(); }

unsigned long buildsOf(const DataSet& data) { return data.Es ? data.Es->dictionaryBuilds() : 0; }

}  // namespace

DictionaryPickEditor::DictionaryPickEditor(EditorServices services)
    : services_(services),
      // A tree not filled yet holds nothing of an older dictionary.
      filledBuild_(buildsOf(services.data)) {
    follower_.answer([this](const model::DataMoved& moved) {
        // A tree never filled holds nothing to follow.
        if (TV.TopCount() == 0) return;
        if (moved.replaced || (farm_.id() && !farm())) BtBnRafraichirClick();
    });
    // Only a double click picks: a click selects, as browsing the tree does.
    TV.OnDblClick = [this] { TVDblClick(); };
}

void DictionaryPickEditor::report(const std::string& text) const {
    services_.dialogs.message(text, "", Dialogs::Buttons::Ok, Dialogs::Icon::Error);
}

DictionaryPickEditor::Activation DictionaryPickEditor::bindTargets() {
    const Openers& o = openers;
    switch (Mode) {
        case 18:
            MemoSaisie = o.memo;
            RGModif = o.dataEntryNotModifiable;
            return Activation::Bound;
        case 19:
            EditeurCible = o.indicator;
            RGModif = o.indicatorNotModifiable;
            return Activation::Bound;
        case 20:
        case 28:
            RGModif = o.stateNotModifiable;
            GrilleEtat = o.stateGrid;
            return Activation::Bound;
        case 170:
            EditeurCible = o.rule;
            return Activation::Bound;
        case 4:
        case 124:
        case 125: return Activation::Bound;
        case 29:
            report("TVDico Procedure");
            return Activation::Procedure;
        default:
            report("Oubli dans TVDico");
            return Activation::UnknownMode;
    }
}

void DictionaryPickEditor::Remplir(CL_Agriculteur* farm, bool all) {
    DataSet& data = services_.data;
    RemplirTVDico(TV, data, farm, all);
    TV.setTag(1);
    filledBuild_ = buildsOf(data);
    farm_.hold(farm, data);
    ToutElt = all;
}

bool DictionaryPickEditor::current() const { return filledBuild_ == buildsOf(services_.data); }

void DictionaryPickEditor::BtBnRafraichirClick() {
    DataSet& data = services_.data;
    if (data.Es) data.Es->IniV_Elt();
    Remplir(data.AgriEnCours, ToutElt);
}

TreeNode* DictionaryPickEditor::leafOf(const CL_Elt& key) const {
    for (TreeNode* node : TV.nodesInOrder()) {
        if (node->HasChildren() || node->Level() == 0) continue;
        if (const CL_Elt* e = node->Objects<CL_Elt>(); e && calc::namesElement(key, *e)) return node;
    }
    return nullptr;
}

void DictionaryPickEditor::fillAgain() {
    Remplir(farm(), ToutElt);
    if (Mode == 124 && openers.chartStates) openers.chartStates(TV);
}

bool DictionaryPickEditor::followDictionary() {
    if (current()) return false;
    fillAgain();
    return true;
}

void DictionaryPickEditor::languageChanged() {
    // A tree never filled holds no names.
    if (TV.TopCount() == 0) return;
    fillAgain();
}

void DictionaryPickEditor::TVDblClick() {
    // The step before the click filled the tree afresh when its elements went with
    // their data or their farm: nothing of the former fill is selected.
    TreeNode* node = TV.Selected();
    if (!node || node->HasChildren() || node->Level() == 0) return;
    const CL_Elt* e = node->Objects<CL_Elt>();
    if (!e) return;
    if (!current()) {
        // The dictionary was made again since the fill (a category, an item, a name
        // changed): the tree follows it, and the element is found again by its key.
        const CL_Elt key(*e);
        followDictionary();
        node = leafOf(key);
        if (!node) return;
        TV.setSelected(node);
        e = node->Objects<CL_Elt>();
    }
    // The opener may fill the tree again (a comparison computes farms): the leaf's
    // element goes with it, the one handed over stays.
    const CL_Elt chosen(*e);
    pick(chosen);
}

void DictionaryPickEditor::pick(const CL_Elt& e) {
    const Openers& o = openers;
    switch (Mode) {
        case 4: {
            if (e.Nature == 20 || !o.LBASimu) return;
            const int i = o.LBASimu->Add(e.displayName(), Payload::adopt(std::make_unique<CL_Elt>(e)));
            o.LBASimu->setItemIndex(i);
            if (o.simulationModified) o.simulationModified();
            return;
        }
        case 18: pickForDataEntry(e); return;
        case 19:
            if (!off(RGModif)) EditeurCible.appendReference(forms::referenceText(e));
            return;
        case 20:
        case 28: pickForState(e); return;
        case 124: pickForChart(e); return;
        case 125:
            if (o.compare) o.compare(e);
            return;
        case 170:
            EditeurCible.insertReference(forms::referenceText(e, false));
            if (o.ruleModified) o.ruleModified();
            return;
        default: report("Oubli dans TVDico TVDblClick");
    }
}

void DictionaryPickEditor::pickForDataEntry(const CL_Elt& e) {
    const Openers& o = openers;
    auto* grid = o.dataEntryGrid;
    const int section = o.dataEntrySection ? o.dataEntrySection() : 0;
    if (grid && (section == 20 || section == 21) && grid->Col() == 2) {
        grid->setCell(2, grid->Row(), e.Nom);
        return;
    }
    if (off(RGModif)) return;
    MemoSaisie.insertReference(forms::referenceText(e));
    if (o.dataEntryModified) o.dataEntryModified();
    if (o.takeMemoIntoCell) o.takeMemoIntoCell();
}

void DictionaryPickEditor::pickForState(const CL_Elt& e) {
    auto* grid = GrilleEtat;
    if (!grid || off(RGModif)) return;
    const int row = grid->Row();
    if (grid->Objects<CL_Elt>(0, row)) {
        if (services_.dialogs.message(forms::kToReplaceQuestion, forms::kAttentionTitle, Dialogs::Buttons::YesNo,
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
        grid->setCell(3, row, forms::NomDonneeTroupeau(c.Code2));
    else if (c.Categorie || !c.NomCat.empty())
        grid->setCell(3, row, c.NomCat);
    grid->setCell(4, row, c.NomPoste);
    if (row >= grid->RowCount() - 2) grid->setRowCount(row + 2);
    grid->setCursor(2, row + 1);
    if (openers.stateModified) openers.stateModified(row);
}

bool DictionaryPickEditor::addCurve(platform::ListModel& list, const CL_Elt& e, const std::string& name) {
    if (list.Count() >= kMaxChartElements) {
        services_.dialogs.message(services_.textOr("TVDicoFrm", "L_PasPlusDe10", forms::kAtMostTenElements),
                                  services_.textOr("TVDicoFrm", "L_Probleme", forms::kProblemTitle),
                                  Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
        return false;
    }
    // A copy: the dictionary's elements go at the next rebuild, the chart list stays.
    list.Add(name, Payload::adopt(std::make_unique<CL_Elt>(e)));
    return true;
}

void DictionaryPickEditor::pickForChart(const CL_Elt& e) {
    const Openers& o = openers;
    const int axis = o.axis ? o.axis() : 0;
    platform::ListModel* list = axis == 0 ? o.LBGauche : o.LBDroit;
    if (!list) return;
    if (e.Nature == 20) {
        if (!e.EtatSortie || !e.EtatSortie->LesElts) return;
        for (const CL_Elt* line : *e.EtatSortie->LesElts) {
            if (!line || line->Nature == 102) continue;
            if (!addCurve(*list, *line, line->Nom)) return;
        }
        return;
    }
    addCurve(*list, e, e.displayName());
}

}  // namespace tarvel::ui
