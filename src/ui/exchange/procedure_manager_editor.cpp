#include "exchange/procedure_manager_editor.h"

#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "calc/calculation_context.h"
#include "calc/element_binding.h"
#include "calc/farm_calculation.h"
#include "common/safe_format.h"
#include "common/text.h"
#include "datafile/CL_ES.h"
#include "dict/category_rules.h"
#include "dict/vector_order.h"
#include "exchange/procedure_catalogue.h"
#include "model/CL_Categorie.h"
#include "model/CL_Procedure.h"
#include "model/DataSet.h"
#include "model/dictionary_removals.h"
#include "payload.h"

namespace tarvel::ui {

using platform::Payload;
using platform::TreeNode;

namespace {

CL_Vecteur<CL_Categorie>& categoriesOf(DataSet& d) { return procedureCatalogue(d).V_CatProcedure; }
CL_Vecteur<CL_Procedure>& proceduresOf(DataSet& d) { return procedureCatalogue(d).V_Procedure; }

bool readable(const std::string& path) {
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    return static_cast<bool>(in);
}

}  // namespace

ProcedureManagerEditor::ProcedureManagerEditor(EditorServices services) : TreeManagerEditor(std::move(services)) {}

ProcedureManagerEditor::~ProcedureManagerEditor() = default;

// ----- the catalogue file

std::string ProcedureManagerEditor::dataFolder() const {
    const CL_ES* es = data().Es;
    if (!es || es->dataFilePath.empty()) return {};
    return std::filesystem::path(es->dataFilePath).parent_path().string();
}

bool ProcedureManagerEditor::ChoixFichier() {
    Dialogs::FileChoice choice{own("L_LesProcedures", "LesProc\xe9" "dures"), own("L_Filtre", "Procedures.xml|*.xml"),
                               ".xml"};
    std::string path = (std::filesystem::path(dataFolder()) / kDefaultName).string();
    if (!services_.dialogs.chooseFileToOpen(choice, path)) return false;
    NomFichier = exchange::catalogueNameFromChoice(path);
    return true;
}

bool ProcedureManagerEditor::openCatalogue() {
    if (NomFichier.empty()) {
        const CL_ES* es = data().Es;
        NomFichier = exchange::defaultCatalogueName(es ? es->dataFilePath : std::string());
    }
    if (!readable(NomFichier)) {
        const Dialogs::Answer answer =
            services_.dialogs.message(NomFichier, own("L_NomDefautQ", "Fichier des Proc\xe9" "dures : Nom par D\xe9" "faut ?"),
                                      Dialogs::Buttons::YesNo, Dialogs::Icon::Question);
        // A box closed without an answer chooses nothing, as a cancelled choice.
        if (answer != Dialogs::Answer::Yes && answer != Dialogs::Answer::No) {
            NomFichier.clear();
            return false;
        }
        if (answer == Dialogs::Answer::No) {
            tell(own("L_Indiquer", "Indiquer le fichier des proc\xe9" "dures"), "", Dialogs::Icon::Information);
            if (!ChoixFichier()) {
                NomFichier.clear();
                return false;
            }
        }
    }
    Ouvert = true;
    clearChoice();
    const ProcedureCatalogue& catalogue = procedureCatalogue(data());
    // Read once in a run; another file chosen is read too.
    const bool readAlready = catalogue.CatalogueLu && catalogue.NomFichier == NomFichier;
    if (!readAlready && !readCatalogue()) {
        NomFichier.clear();
        Ouvert = false;
        return false;
    }
    return true;
}

bool ProcedureManagerEditor::readCatalogue() {
    if (!exchange::LireFichier(data(), NomFichier, services_.dialogs)) return false;
    dropPending();
    return true;
}

bool ProcedureManagerEditor::forgetCatalogueFile() {
    if (!FermeAtelier()) return false;
    Ouvert = false;
    NomFichier.clear();
    return true;
}

bool ProcedureManagerEditor::EcrireFichier() { return exchange::EcrireFichier(data(), services_.dialogs); }

void ProcedureManagerEditor::PrepareDico() {
    CL_Agriculteur* farm = data().AgriEnCours;
    if (!farm) return;
    const calc::CalculationContext context = services_.calculation(*farm);
    calc::calculateFarm(context);
    if (fillDictionary) fillDictionary(*farm);
    calc::CompleteToutElt(context);
}

// ----- the tree

void ProcedureManagerEditor::Personnaliser() {
    Vecteurs = {&categoriesOf(data()), nullptr};
    refillTree();
}

void ProcedureManagerEditor::clearChoice() {
    TreeManagerEditor::clearChoice();
    holdProcedure(nullptr);
}

void ProcedureManagerEditor::CompleteTV() {
    Tree.BeginUpdate();
    Tree.Clear();
    for (CL_Categorie* c : categoriesOf(data())) {
        TreeNode* top = Tree.AddChild(nullptr, c->Nom, Payload::of(c));
        for (CL_Procedure* p : proceduresOf(data()))
            if (p->Categorie == c) Tree.AddChild(top, p->Nom, Payload::of(p));
        Tree.AddChild(top, kCreateEntry);
    }
    Tree.AddChild(nullptr, kCreateEntry);
    Tree.EndUpdate();
    reselect();
    if (refillElementTrees) refillElementTrees();
}

CL_Procedure* ProcedureManagerEditor::Procedure() const {
    return choosesPending_ ? pending_.get() : procedure_.find(data());
}

void ProcedureManagerEditor::holdProcedure(CL_Procedure* procedure) {
    choosesPending_ = procedure && procedure == pending_.get();
    procedure_.hold(choosesPending_ ? nullptr : procedure, data());
}

void ProcedureManagerEditor::chooseMember(TreeNode* node) {
    CL_Procedure* chosen = node->Objects<CL_Procedure>();
    // A new procedure never stored goes when another is chosen.
    if (chosen != pending_.get()) dropPending();
    holdProcedure(chosen);
    if (Procedure()) Procedure()->Flag = 'E';
}

void ProcedureManagerEditor::forgetMemberChoice() {
    holdActivity(nullptr);
    holdProcedure(nullptr);
}

void ProcedureManagerEditor::AfficheAtelier() {
    if (view().orderingOpen() || !Procedure()) return;
    if (showDefinition) showDefinition(Procedure(), false);
}

void ProcedureManagerEditor::dropPending() {
    if (!pending_) return;
    if (dropNewInDefinition) dropNewInDefinition();
    if (choosesPending_) holdProcedure(nullptr);
    pending_.reset();
}

void ProcedureManagerEditor::procedureStored(CL_Procedure* procedure) {
    if (!procedure || procedure != pending_.get()) return;
    procedure->Flag = 'E';
    proceduresOf(data()).insNouveau(pending_.release());
    choosesPending_ = false;
    holdProcedure(procedure);
    refillTree();
}

// ----- procedures

bool ProcedureManagerEditor::TraiteNomAtelier(const std::string& nameIn, int mode) {
    const std::string name = text::trimmed(nameIn);
    if (name.empty()) {
        tell(own("L_PasNom", "Pas de nom"), "", Dialogs::Icon::Warning);
        return false;
    }
    for (const CL_Procedure* p : proceduresOf(data())) {
        if (p->Nom != name) continue;
        tell(own("L_Existe", "Il existe d\xe9j\xe0"), own("L_Erreur", "ERREUR"), Dialogs::Icon::Warning);
        return false;
    }
    if (mode == kRename) {
        if (!Procedure()) return false;
        Procedure()->Nom = name;
        refillTree();
        return true;
    }
    std::unique_ptr<CL_Procedure> made;
    if (mode == kCopy) {
        if (!Procedure()) return false;
        made = std::make_unique<CL_Procedure>(*Procedure());
    } else {
        if (!Categorie()) return false;
        made = std::make_unique<CL_Procedure>();
        made->Categorie = Categorie();
        // A new procedure starts from the program and file of the catalogue's first.
        if (const CL_Procedure* first = proceduresOf(data()).Nbelt > 0 ? proceduresOf(data())[0] : nullptr) {
            made->Exe = first->Exe;
            made->Donnees = first->Donnees;
        }
    }
    made->Nom = name;
    made->Flag = 'N';
    dropPending();
    pending_ = std::move(made);
    holdProcedure(pending_.get());
    if (showDefinition) showDefinition(Procedure(), true);
    return true;
}

void ProcedureManagerEditor::BtAtelierCopierClick() {
    // The definition stores its edits first; a refusal keeps it open.
    copyChosenMember([this] { return Procedure() ? &Procedure()->Nom : nullptr; }, memberTexts(kTexts),
                     own("L_CopieDe", "Copie de") + "  ");
}

void ProcedureManagerEditor::BtAtelierModifClick() {
    const RenameAnswer answer = renameChosenMember(Procedure() ? &Procedure()->Nom : nullptr, memberTexts(kTexts),
                                                   own("L_ModifNom", "Modification Nom"));
    if (answer == RenameAnswer::NotAsked || answer == RenameAnswer::SameName) return;
    // The new name reaches the catalogue when the definition is stored.
    if (showDefinition && Procedure()) showDefinition(Procedure(), true);
}

void ProcedureManagerEditor::BtAtelierSupprimerClick() {
    if (!Procedure()) return;
    if (!services_.askYesNoOverData(own("L_SupQ", "Vous voulez vraiment supprimer !"), Procedure()->Nom,
                                    Dialogs::Icon::Warning))
        return;
    if (choosesPending_) {
        dropPending();
    } else {
        model::removeDictionaryRecord(data(), proceduresOf(data()), Procedure());
        holdProcedure(nullptr);
    }
    EcrireFichier();
    refillTree();
}

// ----- categories: the catalogue is rewritten at once

bool ProcedureManagerEditor::categoryHoldsMembers(const CL_Categorie& category) const {
    for (const CL_Procedure* p : proceduresOf(data()))
        if (p->Categorie == &category) return true;
    return pending_ && pending_->Categorie == &category;
}

// The catalogue's categories carry no deletable flag of the data set.
bool ProcedureManagerEditor::categoryRemovable(const CL_Categorie& category) { return !categoryHoldsMembers(category); }

// ----- order and closing

void ProcedureManagerEditor::OrdreDepuisTV() {
    std::vector<CL_Categorie*> categories;
    std::vector<CL_Procedure*> procedures;
    for (auto& [category, members] : treeOrder<CL_Categorie, CL_Procedure>()) {
        categories.push_back(category);
        procedures.insert(procedures.end(), members.begin(), members.end());
    }
    dict::reorderLike(categoriesOf(data()), categories);
    dict::reorderLike(proceduresOf(data()), procedures);
}

bool ProcedureManagerEditor::closeQuery() {
    if (!FermeAtelier()) return false;
    // A kept order goes into the catalogue at once: a later store may never come.
    keepChangedOrderIfWanted(own("L_OrdreModif", "ORDRE MODIFIE"), Dialogs::Icon::Warning);
    view().setModifiedShown(false);
    return true;
}

}  // namespace tarvel::ui
