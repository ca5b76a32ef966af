#pragma once

#include <functional>
#include <string>

#include "forms/record_editors.h"
#include "grid_model.h"
#include "model/data_follow.h"
#include "tree_model.h"

struct CL_Agriculteur;
struct CL_Elt;

namespace tarvel::ui {

// The four texts of a procedure element as a tree offers them.
struct ProcedureElementTexts {
    std::string NomElt, Categorie, Famille, Nature;
};

// The grid of the definition window the trees add rows to.
struct ProcedureElementGrid {
    platform::GridModel* grid = nullptr;
    // True while the definition window is read-only ("Non").
    std::function<bool()> notModifiable;
    // A row was added: the window shows "Modifié !".
    std::function<void()> modified;
};

// The element trees without a window: the data a farm calculation starts from,
// grouped by family and category with a "Tout" entry per group and category, and
// the element dictionary of the current farm. A click on a leaf puts its texts in
// the current row of the definition grid; "Tout" puts every leaf of its group.
class ProcedureElementsEditor {
public:
    static constexpr const char* kTexts = "TVDonProcedureFrm";
    // The payload code of a "Tout" node.
    static constexpr int kAllNode = 1;

    explicit ProcedureElementsEditor(EditorServices services);

    platform::TreeModel TVDon;
    platform::TreeModel TVRes;
    // 0: the data tree shown, 1: the results tree.
    int RG = 0;
    ProcedureElementGrid target;

    // Both trees again: the data of the data set, the dictionary of the current farm.
    void RemplirArbres();
    void RemplirTVDon();
    void TVDonClick();
    void TVResClick();
    // Forgets the nodes clicked last (the trees were filled again).
    void forgetClicks();
    // The trees were filled once; the step fills them again once the data were read
    // again (the results tree pointed at elements that are gone).
    bool filled() const { return filled_; }

    // The texts a leaf of the data tree carries; null on other nodes.
    static const ProcedureElementTexts* textsOf(const platform::TreeNode* node);
    static bool isAll(const platform::TreeNode* node);

private:
    // Step 1 and 2 of a click: false when nothing more is to be done.
    bool clickAccepted(platform::TreeModel& tree, const platform::TreeNode*& last);
    // False when the current row is filled and the user keeps it.
    bool mayFillCurrentRow() const;
    void fillCurrentRow(const std::string& c0, const std::string& c1, const std::string& c2, const std::string& c3);
    void AjouteLigne(const ProcedureElementTexts& texts);
    std::string label(const char* key, const char* french) const;

    EditorServices services_;
    const platform::TreeNode* lastData_ = nullptr;
    const platform::TreeNode* lastResult_ = nullptr;
    bool filled_ = false;
    model::DataFollower follower_{services_.data, "procedure element trees"};
};

}  // namespace tarvel::ui
