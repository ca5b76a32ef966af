#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data_window_services.h"
#include "forms/record_editors.h"
#include "model/data_follow.h"
#include "model/held_records.h"
#include "model/CL_Vecteur.h"
#include "tree_model.h"
#include "variation/variation_sets.h"

struct CL_Tendance;

namespace tarvel::ui {

// What a variation set manager asks of the editor of its sets (the price, quantity
// or variable editor). A hook left empty does nothing: without an editor the
// manager still creates, copies, renames and deletes.
struct VariationManagerHooks {
    // Shows a set in the editor: the family (0 products, 1 charges, 21
    // externalities; 0 for variables), the kind (1 trend, 5 scenario) and the
    // heading of the editor's item column.
    std::function<void(CL_Tendance& set, int family, int kind, const std::string& familyText)> openEditor;
    // Stores what the editor shows when it holds changes (before another set
    // is opened, before the set it shows is renamed).
    std::function<void()> storeShownEditor;
    // Closes the editor with its closing question; false when it stays open.
    std::function<bool()> closeEditor;
};

// A variation set manager without widgets: the tree of the sets of its vectors
// (prices, quantities or variables), the current kind and set, and the commands
// on them. Each change writes the data file.
class VariationManagerEditor {
public:
    // grandeur: variation::kPrices, kQuantities or kVariables.
    VariationManagerEditor(EditorServices services, int grandeur);
    VariationManagerEditor(const VariationManagerEditor&) = delete;
    VariationManagerEditor& operator=(const VariationManagerEditor&) = delete;
    virtual ~VariationManagerEditor() = default;

    platform::TreeModel TV;
    VariationManagerHooks hooks;
    // Cleared by whoever opens the manager: the next activation starts afresh.
    bool Initialised = false;
    // The four commands (create, copy, delete, rename) are offered.
    bool ButtonsEnabled = true;
    bool ModifiedShown = false;

    int grandeur() const { return grandeur_; }
    CL_Tendance* currentSet() const;
    // The current set; none, after the message, when nothing is selected.
    CL_Tendance* chosenSet() const;
    // The kind last opened (kept from one opening to the next); null when none.
    const variation::VariationVector* currentKind() const { return kind_; }
    CL_Vecteur<CL_Tendance>* currentVector() const;
    // What the editor of the current kind shows: its caption, the heading of its item
    // column, its grid's kind code.
    std::string editorCaption() const;
    std::string editorHeading() const;
    int editorGridTag() const { return kind_ ? kind_->gridTag : -1; }

    void FormActivate();
    void CompleteTV();
    void TVDblClick();
    // Each true when a set was made, copied, renamed or deleted (and the file written).
    bool BtBnCreerClick();
    bool BtCopierClick();
    bool BtModifierClick();
    bool BtsupprimerClick();
    // The manager always closes; its editor closes first.
    bool FormCloseQuery();

    // The shared step of creation (130), copy (131) and renaming (132).
    bool TraiteNomTendance(const std::string& name, int mode);

    std::string text(const char* key, const char* fallback) const;

protected:
    virtual void AfficheTendance();

private:
    EditorServices services_;
    int grandeur_;
    platform::DataWindowServices fillers_;
    const variation::VariationVector* kind_ = nullptr;
    DescAlea* desc_ = nullptr;
    // The manager's answer to what moved: a tree filled before sets were removed is
    // filled again, the node selected found in it; once the data were read again
    // nothing of it is, and nothing stays selected.
    model::DataFollower follower_;
    model::HeldRecord<CL_Tendance>& set_ = follower_.record<CL_Tendance>();  // the current set
    // The set of each node of the tree, in order.
    std::vector<model::HeldRecord<CL_Tendance>>& nodeSets_ = follower_.records<CL_Tendance>();

    // The node showing the same as `node` did before the tree was filled again: the
    // node of the same set, or for another node the one under the same texts.
    platform::TreeNode* sameNodeAfterRefill(const platform::TreeNode* node);

    void setCurrentSet(CL_Tendance* set);
    bool isTrendKind() const { return kind_ && kind_->genre == variation::kTrend; }
    // The kind of a group node; null for another node (a message for prices and quantities).
    const variation::VariationVector* kindOfGroup(const platform::TreeNode& group, bool tell);
    void problem();
    void selectCurrentSet();
};

}  // namespace tarvel::ui
