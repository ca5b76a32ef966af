#pragma once

#include <functional>
#include <string>

#include "calc/output_state_catalogue.h"
#include "forms/record_editors.h"
#include "common/dialogs.h"
#include "tree_model.h"
#include "model/data_follow.h"
#include "model/held_records.h"

struct CL_Agriculteur;
struct CL_Categorie;
struct CL_EtatSortie;

namespace tarvel::ui {

// What the managers of output states and comparison series do on their tree,
// without any window: the tree of categories and states, the choice of a node,
// creation, copy, renaming and deletion of a state, the copy of a category with
// its states, the order written back from the tree and the close. The window
// lends the name entry, the category creation of its base and the definition
// window through the hooks.
class StateManagerEditor {
public:
    StateManagerEditor(tarvel::platform::TreeModel& tree, EditorServices services)
        : tree_(tree), services_(services) {}

    int Nature = tarvel::calc::kNatureOutputState;
    tarvel::calc::OutputStateVectors Vecteurs;
    // The current category and state, found again; null when none is chosen, or once it went.
    CL_Categorie* Categorie() const { return category_.find(services_.data); }
    CL_EtatSortie* Etat() const { return state_.find(services_.data); }
    void holdCategory(CL_Categorie* category);
    void holdState(CL_EtatSortie* state);
    // The mode the definition window opens a state in: modifiable after "[...]".
    bool editorWritable = false;

    // The definition window: shows a state; closes (false while it keeps its edits).
    std::function<void(CL_EtatSortie*, CL_Categorie*, int nature, bool modifiable)> openEditor;
    std::function<bool()> closeEditor;
    // The validated name entry: false when cancelled.
    std::function<bool(const std::string& caption, std::string& name)> askName;
    // The base's category creation (name entry done): the new category, or null.
    std::function<CL_Categorie*(const std::string& name)> createCategory;
    std::function<void()> createCategoryFromEntry;  // the top-level "[...]"
    std::function<void(bool)> categoryChosen;
    std::function<bool()> orderingShown;
    std::function<void()> writeFile;
    std::function<void()> markDeletable;
    // The dictionary of a set's synthetic farm (results of a set of farms).
    std::function<void()> prepareSetDictionary;
    // The dictionary window refilled for a farm.
    std::function<void(CL_Agriculteur&)> fillDictionary;

    // The vectors of the nature; false for a nature that has none.
    bool setNature(int nature);
    void clearChoice();

    void CompleteTV();
    void PrepareDico();
    // The comparison manager's refresh of the series' names.
    void CompleteSeries();
    void TVClick();
    void AfficheAtelier();
    bool FermeAtelier();
    bool TraiteNomAtelier(const std::string& name, int mode);
    void BtAtelierCreerClick();
    void BtAtelierCopierClick();
    void BtAtelierModifClick();
    void BtAtelierSupprimerClick();
    void BtCatCopierClick();
    void BtCatSupprimerClick();
    void OrdreDepuisTV();
    // Closing: the definition window first (false while it stays open), then the
    // question on a changed order; true when the manager may close.
    bool closeQuery(bool orderChanged);

    static std::string text(const char* key);
    static bool isCreation(const tarvel::platform::TreeNode* node);

private:
    void createState();
    CL_Categorie* categoryOfNode(const tarvel::platform::TreeNode* node) const;
    void write() const;
    void say(const std::string& text, const std::string& caption, Dialogs::Icon icon) const;
    tarvel::platform::TreeModel& tree_;
    EditorServices services_;
    // The manager's answer to what moved: states or categories gone, the tree is filled
    // again (none of its nodes names one gone), the node the user chose kept while its
    // record is there; what it holds is found again at use.
    model::DataFollower follower_{services_.data, "state manager", [this](const model::DataMoved& moved) {
                                      if (moved.lost({model::RecordKind::OutputState, model::RecordKind::Category}))
                                          platform::refillKeepingSelection(tree_, [this] { CompleteTV(); });
                                  }};
    model::HeldRecord<CL_Categorie>& category_ = follower_.record<CL_Categorie>();
    model::HeldRecord<CL_EtatSortie>& state_ = follower_.record<CL_EtatSortie>();
};

}  // namespace tarvel::ui
