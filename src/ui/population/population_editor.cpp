#include "population/population_editor.h"

#include "common/CL_Trad.h"
#include "common/cell_table.h"
#include "common/dialogs.h"
#include "common/entered_name.h"
#include "common/numbers.h"
#include "common/safe_format.h"
#include "datafile/CL_ES.h"
#include "forms/cell_texts.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Ensemble.h"
#include "model/DataSet.h"
#include "population/simulation_editor.h"

namespace tarvel::ui {

namespace {

constexpr const char* kPopulationSection = "NPDefFrm";
constexpr const char* kNewScenarioEntry = "[...]";

std::string typeFarmName(const CL_Agri* a) { return a && a->Agri ? a->Agri->Nom : std::string(); }

}  // namespace

PopulationEditor::PopulationEditor(DataSet& data)
    : SG(4, 2, 3, 2),
      data_(data) {
    platform::GridOptions o;
    o.editing = false;
    o.colSizing = true;
    SG.setOptions(o);
    SG.setColWidth(0, 32);
    SG.OnSelectCell = [this](int col, int row) { return SGSelectCell(col, row); };
    askName = [this](const std::string& caption, const std::string& prompt, std::string& name) {
        return data_.Es && data_.Es->SaisirNom(caption, prompt, name);
    };
    writeDataFile = [this] { return !data_.Es || data_.Es->ecrireFichier(); };
}

PopulationEditor::~PopulationEditor() = default;

std::string PopulationEditor::text(const char* key, const char* french) { return messageOr(kPopulationSection, key, french); }

void PopulationEditor::tell(const std::string& message) {
    dialogs().message(message, "", Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
}

int PopulationEditor::typeCount() const {
    const CL_NewPop* shown = scenario();
    return shown ? shown->LstAgri.Count() : 0;
}

CL_Agriculteur* PopulationEditor::insertFarm(int index) const {
    return index >= 0 && index < static_cast<int>(insertFarms_.size())
               ? insertFarms_[static_cast<size_t>(index)].find(data_)
               : nullptr;
}

void PopulationEditor::reset() {
    set_.letGo();
    scenario_.letGo();
    matrix_.reset();
    EdEnsemble.clear();
    EdNewPop.clear();
    EdDe.clear();
    EdVers.clear();
    EdEff.clear();
    EdSur.clear();
    CBNewPop.clear();
    CBAgri.clear();
    CBInserer.clear();
    insertFarms_.clear();
    insertChoice = -1;
    LigneEnCours = ColEnCours = -1;
    AResimuler = false;
    SG.setColCount(4);
    SG.setRowCount(2);
    SG.clearRows(0);
    if (simulation) simulation->forget();
}

bool PopulationEditor::typesMayHaveGone(const model::DataMoved& moved) {
    using model::RecordKind;
    // A farm removed takes its set lines and their types with it.
    return moved.lost({RecordKind::Set, RecordKind::SetLine, RecordKind::PopulationType, RecordKind::Farm});
}

void PopulationEditor::followData(const model::DataMoved& moved) {
    if (!typesMayHaveGone(moved)) return;
    if (moved.replaced || (set_.id() && !set())) {
        reset();
    } else if (!set()) {
        fillFarmLists();
    } else if (!moved.lost({model::RecordKind::Set, model::RecordKind::SetLine, model::RecordKind::PopulationType}) &&
               (!scenario_.id() || (scenario() && typeIdentities(*scenario()) == typesShown_))) {
        // Farms went that no type shown stands for (a set computed again rebuilds its
        // total farm): only the farms the results may go into change.
        fillFarmLists();
    } else {
        // The scenario may have gone with its set's lines.
        if (!scenario()) {
            scenario_.letGo();
            matrix_.reset();
            EdNewPop.clear();
            SG.setColCount(4);
            SG.setRowCount(2);
            SG.clearRows(0);
        }
        refillScenarios();
        fillFarmLists();
        // Types may have gone with their lines: the matrix is drawn again from those left.
        EdDe.clear();
        EdVers.clear();
        if (simulation) simulation->forget();
        AfficherMatrice();
    }
    if (shownAgain) shownAgain();
}

void PopulationEditor::membersChanged(CL_Ensemble& changed) {
    if (set() != &changed || !scenario()) return;
    // A store that moved or made types counts as a removal: the step draws it all again.
    if (typesMayHaveGone(follower_.moved())) {
        follower_.follow();
        return;
    }
    EdDe.clear();
    EdVers.clear();
    if (simulation) simulation->forget();
    fillFarmLists();
    AfficherMatrice();
}

void PopulationEditor::open(CL_Ensemble* set) {
    if (!set) {
        tell(text("L_PasEnsemble", "Pas d'ensemble s\xE9lectionn\xE9 !"));
        return;
    }
    // A new set its editor has not stored yet: its scenarios wait until it is.
    if (model::findRecord<CL_Ensemble>(data_, set->Id.value()) != set) {
        tell(messageOrKey("CL_Trad", "L_PasStocke"));
        return;
    }
    if (set == this->set()) return;
    // Another set: its own scenarios, and nothing of the one shown before.
    reset();
    set_.hold(set, data_);
    // All it shows is taken from the data as they are now.
    follower_.see();
    EdEnsemble = set->Nom;
    refillScenarios();
}

void PopulationEditor::refillScenarios() {
    CBNewPop.clear();
    if (const CL_Ensemble* shown = set())
        for (const CL_NewPop* pop : shown->LesNewPop) CBNewPop.push_back(pop->Nom);
    CBNewPop.push_back(kNewScenarioEntry);
}

void PopulationEditor::fillFarmLists() {
    CBAgri.clear();
    if (const CL_NewPop* shown = scenario())
        for (const CL_Agri* a : shown->LstAgri) CBAgri.push_back(typeFarmName(a));
    const CL_Agriculteur* chosen = insertFarm(insertChoice);
    CBInserer.clear();
    insertFarms_.clear();
    insertChoice = -1;
    for (CL_Agriculteur* f : data_.V_Agriculteur) {
        if (!f) continue;
        if (f == chosen) insertChoice = static_cast<int>(CBInserer.size());
        CBInserer.push_back(f->Nom);
        insertFarms_.emplace_back(f, data_);
    }
}

bool PopulationEditor::CBNewPopClick(int index) {
    CL_Ensemble* shown = set();
    if (!shown || index < 0 || index >= static_cast<int>(CBNewPop.size())) return false;
    if (index + 1 < static_cast<int>(CBNewPop.size())) {
        CL_NewPop* chosen = shown->LesNewPop[index];
        scenario_.hold(chosen, data_);
        EdNewPop = chosen->Nom;
        fillFarmLists();
        AfficherMatrice();
        return true;
    }
    std::string name;
    for (;;) {
        if (!askName || !askName(text("L_NouveauT", "Nouveau sc\xE9""nario"), text("L_DefNom", "D\xE9""finir son Nom"), name))
            return false;
        const names::EnteredName checked = names::checkName(name);
        if (!checked.ok()) {
            tell(names::nameRefusal(checked));
            continue;
        }
        name = checked.name;
        if (!sets::scenarioNameTaken(*shown, name)) break;
        tell(shell::formatTableText(text("L_Existe", " %s  Existe d\xE9j\xE0"), {shell::textArg(name)}));
    }
    return CreerNewPop(name);
}

bool PopulationEditor::CreerNewPop(const std::string& typed) {
    CL_Ensemble* shown = set();
    if (!shown) {
        tell(text("L_PasEnsemble", "Pas d'ensemble s\xE9lectionn\xE9 !"));
        return false;
    }
    const names::EnteredName checked = names::checkName(typed);
    if (!checked.ok()) {
        tell(names::nameRefusal(checked));
        return false;
    }
    const std::string& name = checked.name;
    scenario_.hold(&sets::CreerNewPop(*shown, name), data_);
    EdNewPop = name;
    refillScenarios();
    fillFarmLists();
    AfficherMatrice();
    return true;
}

void PopulationEditor::AfficherMatrice() {
    CL_NewPop* shown = scenario();
    if (!shown) return;
    matrix_ = std::make_unique<sets::TransitionMatrix>(*shown);
    typesShown_ = typeIdentities(*shown);
    const int n = typeCount();
    SG.setColCount(n + 4);
    SG.setRowCount(n + 2);
    SG.setFixedCols(3);
    SG.setFixedRows(2);
    for (int r = 0; r < SG.RowCount(); ++r)
        for (int c = 0; c < SG.ColCount(); ++c) {
            SG.setCell(c, r, "");
            SG.clearObject(c, r);
        }
    SG.setColWidth(0, 32);
    for (int c = kFirstTypeCol; c <= n + kFirstTypeCol; ++c) SG.setCell(c, 0, "   " + std::to_string(c - 2));
    SG.setCell(2, 1, text("L_EffSur", "eff sur"));
    SG.setCell(n + kFirstTypeCol, 1, text("L_Disparu", "Disparu"));
    for (int i = 0; i < n; ++i) {
        CL_Agri* a = shown->LstAgri[i];
        SG.setCell(i + kFirstTypeCol, 1, typeFarmName(a));
        SG.setObject(i + kFirstTypeCol, 1, a);
        const int r = i + kFirstTypeRow;
        SG.setCell(0, r, "   " + std::to_string(i + 1));
        SG.setCell(1, r, typeFarmName(a));
        SG.setObject(1, r, a);
        SG.setCell(2, r, numbers::formatNumber(a->Effectif[0], 0) + "   " + numbers::formatNumber(a->SurfUnitaire[0], 0));
        showRow(i);
    }
    LigneEnCours = ColEnCours = -1;
    AResimuler = true;
}

void PopulationEditor::showRow(int type) {
    const int n = typeCount();
    for (int j = 0; j <= n; ++j) {
        const CL_Suite* t = matrix_->transition(type, j);
        SG.setCell(j + kFirstTypeCol, type + kFirstTypeRow, t ? sets::transitionText(*t) : std::string());
    }
}

bool PopulationEditor::SGSelectCell(int col, int row) {
    const CL_NewPop* shown = scenario();
    if (!shown || !matrix_) return false;
    const int n = typeCount();
    if (row < kFirstTypeRow || row >= n + kFirstTypeRow || col < kFirstTypeCol || col > n + kFirstTypeCol) return false;
    LigneEnCours = row;
    ColEnCours = col;
    if (copyMode) {
        applyBoxes();
        return true;
    }
    EdDe = typeFarmName(shown->LstAgri[row - kFirstTypeRow]);
    EdVers = col == n + kFirstTypeCol ? text("L_Disparu", "Disparu") : typeFarmName(shown->LstAgri[col - kFirstTypeCol]);
    EdEff.clear();
    EdSur.clear();
    return true;
}

bool PopulationEditor::readBoxes(float& eff, float& surf) {
    float* into[] = {&eff, &surf};
    int k = 0;
    for (const std::string* box : {&EdEff, &EdSur}) {
        const forms::CellNumber n = sets::readPercent(*box);
        if (!n.ok()) {
            tell(n.error == forms::NumberError::OutOfRange
                     ? shell::formatTableText(text("L_PasPourcent0a100", "%s : un pourcentage de 0 \xE0 100 est attendu"),
                                              {shell::textArg(*box)})
                     : shell::formatTableText(text("L_PasPourcent", "%s n'est pas un pourcentage"), {shell::textArg(*box)}));
            return false;
        }
        *into[k++] = static_cast<float>(n.value);
    }
    return true;
}

void PopulationEditor::applyBoxes() {
    if (!matrix_ || LigneEnCours < kFirstTypeRow) return;
    float eff = 0, surf = 0;
    if (!readBoxes(eff, surf)) return;
    const int type = LigneEnCours - kFirstTypeRow;
    if (!matrix_->setTransition(type, ColEnCours - kFirstTypeCol, eff, surf)) {
        tell(text("L_Depasse100", "Les parts de la ligne d\xE9passeraient 100 % : la part qui reste serait n\xE9gative"));
        return;
    }
    // The row shows what its type now holds, its stay share recomputed.
    showRow(type);
    AResimuler = true;
}

void PopulationEditor::BtBnPcentOKClick() { applyBoxes(); }

void PopulationEditor::BtPoubNoireClick() {
    if (!matrix_ || LigneEnCours < kFirstTypeRow) return;
    const int type = LigneEnCours - kFirstTypeRow;
    matrix_->clearTransition(type, ColEnCours - kFirstTypeCol);
    showRow(type);
    AResimuler = true;
}

void PopulationEditor::BtPoubRougeClick() {
    if (dialogs().message(text("L_EffaceToutQ", "j'efface tout ?"), text("L_Nettoyer", "NETTOYER"),
                          Dialogs::Buttons::YesNo, Dialogs::Icon::Question) != Dialogs::Answer::Yes)
        return;
    EdDe.clear();
    EdVers.clear();
    EdEff.clear();
    EdSur.clear();
    AfficherMatrice();
}

bool PopulationEditor::SimulerSiModifie() {
    CL_NewPop* shown = scenario();
    if (!shown || !matrix_ || !simulation) {
        tell(text("L_PasScenario", "Choisir ou cr\xE9""er un sc\xE9nario"));
        return false;
    }
    if (AResimuler || simulation->types() != &shown->LstAgri || !simulation->simulated()) {
        matrix_->LireMatrice();
        for (int i = 0; i < typeCount(); ++i) showRow(i);
        simulation->setTypes(shown);
        AResimuler = false;
        simulation->Simuler();
    }
    return true;
}

void PopulationEditor::showResult(Result which) {
    if (!SimulerSiModifie()) return;
    switch (which) {
    case Result::Simulation: break;
    case Result::Resume: simulation->AffResume("Resum\xE9"); break;
    case Result::Effectifs: simulation->AffEffectifs("Ensemble"); break;
    case Result::Surfaces: simulation->AffSurfaces("Ensemble"); break;
    case Result::SurCult:
        simulation->Simuler();
        simulation->AffAssolEnsemble();
        break;
    case Result::SurfCat: simulation->AffCategorieEnsemble(); break;
    }
    if (showSimulation) showSimulation();
}

void PopulationEditor::BtBnInsererClick() {
    CL_Agriculteur* into = insertFarm(insertChoice);
    if (!into) {
        tell(text("L_ChoisirAgri", "choisir un Agriculteur pour inserer les r\xE9sultats"));
        return;
    }
    if (!SimulerSiModifie()) return;
    simulation->InsererDans(*into);
}

void PopulationEditor::BtBnStockerClick() {
    // The matrix goes as read back: each row's stay first, then column order.
    if (matrix_) {
        matrix_->LireMatrice();
        for (int i = 0; i < typeCount(); ++i) showRow(i);
    }
    // The writer says itself why a file was not written.
    if (writeDataFile) writeDataFile();
}

void PopulationEditor::BtBnExcelClick() {
    if (!writeSpreadsheet) return;
    CellTable t(SG.ColCount(), SG.RowCount());
    for (int r = 0; r < t.RowCount; ++r)
        for (int c = 0; c < t.ColCount; ++c) t.setCell(c, r, SG.Cells(c, r));
    const CL_NewPop* shown = scenario();
    writeSpreadsheet(t, shown ? shown->Nom : std::string());
}

}  // namespace tarvel::ui
