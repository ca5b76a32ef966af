#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "forms/record_editors.h"
#include "dict/activity_rules.h"
#include "model/data_follow.h"
#include "model/held_records.h"
#include "output/item_list_printout.h"
#include "tree_model.h"

class CL_Excel;

struct CL_Atelier;
struct CL_Categorie;

namespace tarvel::ui {

class TreeManagerEditor;

// What a tree manager asks of the window that shows its tree. Without a window the
// editor fills the tree itself and keeps the "Modifié !" mark to itself.
class TreeManagerView {
public:
    virtual ~TreeManagerView() = default;
    // The tree is filled again after a change (a window may fill it its own way).
    virtual void treeChanged(TreeManagerEditor& editor);
    // The commands on a first-level element, on a member: enabled or not.
    virtual void categoryChosen(bool) {}
    virtual void memberChosen(bool) {}
    // While the ordering panel is shown, choosing a member opens no editor.
    virtual bool orderingOpen() const { return false; }
    virtual void setModifiedShown(bool shown) { modified_ = shown; }
    virtual bool isModifiedShown() const { return modified_; }

private:
    bool modified_ = false;
};

// The tree manager without any window: the categories of one nature in a tree, each
// with its activities and a "[...]" entry for creating one. It takes the clicks on
// the tree, checks names with their messages, creates, copies, renames, moves and
// deletes the records in the data set given, and writes the data file after each
// change. The managers of perennials and indicators replace the virtual steps.
class TreeManagerEditor {
public:
    static constexpr const char* kCreateEntry = "[...]";
    // Modes of the name steps.
    static constexpr int kCreate = 130, kCopy = 131, kRename = 132;

    // `followerName` says whose step the manager's follower is.
    explicit TreeManagerEditor(EditorServices services, std::string followerName = "activity manager");
    virtual ~TreeManagerEditor();
    TreeManagerEditor(const TreeManagerEditor&) = delete;
    TreeManagerEditor& operator=(const TreeManagerEditor&) = delete;

    platform::TreeModel Tree;
    int Nature = 0;
    // The current category and activity, found again: null when none is chosen, or
    // once it went (from this manager or from any other window).
    CL_Categorie* Categorie() const { return category_.find(data()); }
    CL_Atelier* Atelier() const { return activity_.find(data()); }
    void holdCategory(CL_Categorie* category);
    void holdActivity(CL_Atelier* activity);
    // A move in the tree changed the order since the set-up.
    bool OrdreModifie = false;
    // The vectors of the nature (the current category and activity vectors).
    dict::ActivityVectors Vecteurs;
    // The activity the activity editor holds (the last one shown there), found again.
    CL_Atelier* editedActivity() const { return edited_.find(data()); }

    // The activity editor, reached through these until it exists. Opening shows an
    // activity; closing answers false when the editor keeps its edits and stays open;
    // copying runs the copy-into dialog and answers true when something was copied.
    std::function<void(CL_Atelier*, CL_Categorie*, int nature)> openActivityEditor;
    std::function<bool()> closeActivityEditor;
    std::function<bool(CL_Atelier*)> CopierDans;

    void setView(TreeManagerView& view) { view_ = &view; }
    const EditorServices& services() const { return services_; }
    DataSet& data() const { return services_.data; }

    // ----- set-up
    // Points the vectors at those of the nature and fills the tree.
    virtual void Personnaliser();
    // Nothing chosen in the tree.
    virtual void clearChoice();
    // Fills the tree from the vectors and selects the current element again.
    virtual void CompleteTV();

    // ----- the tree
    void TVClick();
    // Opens the member editor on the member chosen, or creates one when none is.
    virtual void AfficheAtelier();
    // An editor that keeps its edits stays open and the command stops.
    bool FermeAtelier();

    // ----- first-level elements
    virtual void BtCatCreerClick();
    virtual bool TraiteNomCategorie(const std::string& name, int mode);
    virtual void BtCatSupprimerClick();
    virtual void BtCatNettoyerClick();
    virtual void BtCatCopierClick();
    virtual void BtCatModifNomClick();

    // ----- members
    void BtAtelierCreerClick();
    virtual bool TraiteNomAtelier(const std::string& name, int mode);
    virtual void BtAtelierSupprimerClick();
    virtual void BtAtelierCopierClick();
    virtual void BtAtelierModifClick();

    // ----- order
    // Moves the selected node one place up or down among its siblings ("[...]"
    // entries stay last); true when it moved, the order then marked changed.
    bool BtClHautClick();
    bool BtClBasClick();
    // Puts the first-level elements, then the members, in the order of the tree.
    virtual void OrdreDepuisTV();
    // Closing: the member editor first (false while it stays open), then a changed
    // order stored; true when the manager may close.
    virtual bool closeQuery();

    // ----- spreadsheet
    // Whether the manager has a listing for the spreadsheet file: the categories and
    // their activities of crops, animal activities and pluriannual crops.
    virtual bool hasListing() const;
    // Writes it to the file the caller opened (and closes).
    virtual void EcrireListe(CL_Excel& excel) const;
    // The same listing printed under `title`, for the current farm; none without one
    // or without a category.
    virtual std::optional<output::ItemListPrintout> printout(const std::string& title) const;

    // ----- helpers of the tree
    static bool isCreation(const platform::TreeNode* node);
    // The node holding an element, or null.
    platform::TreeNode* nodeOf(const void* element) const;
    // The category of a node: its own, or its parent's; null for "[...]" at the top.
    CL_Categorie* categoryOfNode(const platform::TreeNode* node) const;
    // The elements of the tree in its order: each first-level element with its members.
    template <class Top, class Member>
    std::vector<std::pair<Top*, std::vector<Member*>>> treeOrder() const;

    // A message text of the tables (its key while there is none).
    std::string text(const char* section, const char* key) const { return services_.text(section, key); }

protected:
    TreeManagerView& view() const { return *view_; }
    // The tree filled again through the window.
    void refillTree() { view_->treeChanged(*this); }
    // Writes the file the manager's records are kept in (the data file) after a change.
    virtual void write() { services_.writeFile(); }
    void tell(const std::string& text, const std::string& caption, Dialogs::Icon icon) const {
        services_.tell(text, caption, icon);
    }
    // The first-level element of the selected node renamed after asking `question`;
    // without one, says so under the icon given.
    void renameFirstLevel(const std::string& question, Dialogs::Icon noSelectionIcon);
    // The copy and rename commands of the managers whose members are named records
    // other than activities. `chosenName` gives the chosen member's name, null while
    // none is chosen; the copy asks for it again once the member editor closed, which
    // may have stored or dropped the member.
    struct MemberTexts {
        std::string nothingToCopy, problem, noSelection, impossible;
    };
    // Those texts from the manager's section of the tables.
    MemberTexts memberTexts(const char* section) const;
    // The member copied under the name asked after `question` and the member's name.
    void copyChosenMember(const std::function<const std::string*()>& chosenName, const MemberTexts& texts,
                          const std::string& question);
    enum class RenameAnswer { NotAsked, Cancelled, SameName, Renamed };
    // The member of the selected node renamed to the name asked under `question`.
    RenameAnswer renameChosenMember(const std::string* chosenName, const MemberTexts& texts,
                                    const std::string& question);
    // A changed order, when the user wants it kept (asked under `caption`), put in
    // the tree's order and written; the order is no longer marked changed.
    void keepChangedOrderIfWanted(const std::string& caption, Dialogs::Icon icon);
    // Says why a name is refused (empty, already given); true when it is accepted.
    bool acceptName(dict::CategoryNameCheck check) const;
    // Selects the node of the current member, else of the current first-level element.
    void reselect();
    // After a first-level element went: the file written, the tree filled again, nothing chosen.
    void afterTopRemoval();
    // Puts the first-level elements, then the activities, in the order of the tree.
    template <class Top>
    void orderActivitiesLike(CL_Vecteur<Top>& tops);

    // ----- steps the other managers replace
    virtual const void* firstLevel() const { return Categorie(); }
    virtual const void* member() const { return Atelier(); }
    // A first-level node clicked: it becomes the current element, no member chosen.
    virtual void chooseTop(platform::TreeNode* node);
    // A member's node (or its "[...]") clicked: its parent becomes the current element.
    virtual void chooseParentOf(platform::TreeNode* node) { holdCategory(categoryOfNode(node)); }
    virtual void chooseMember(platform::TreeNode* node);
    virtual void forgetMemberChoice() { holdActivity(nullptr); }
    // After the member editor was opened from the tree.
    virtual void memberShown() {}
    // The creation of a member under the first-level element of the selected node.
    virtual void createMember();
    // Takes the first-level element of a node for a creation; false when there is none.
    virtual bool takeFirstLevelOf(const platform::TreeNode* node);
    // `found` becomes the current element when there is one; true then.
    // `found` becomes the current element when there is one (`hold` takes it); true then.
    template <class T, class Hold>
    static bool takeIfAny(Hold hold, T* found) {
        if (!found) return false;
        hold(found);
        return true;
    }
    virtual std::string firstLevelName() const;
    virtual std::string noFirstLevelText() const { return text("GereAtelierFrm", "L_PasCatSel"); }
    virtual std::string newMemberText() const { return text("GereAtelierFrm", "L_NouvAtelier"); }
    // A new activity of the current first-level element, appended; null when refused.
    virtual CL_Atelier* makeActivity(const std::string& name);
    // The members of the nature are known (their vector chosen).
    virtual bool membersKnown() const { return Vecteurs.activities != nullptr; }
    virtual bool categoryHoldsMembers(const CL_Categorie& category) const;
    // A category may go: its deletable flag, computed again, allows it and it holds no member.
    virtual bool categoryRemovable(const CL_Categorie& category);
    virtual Dialogs::Icon categoryQuestionIcon() const { return Dialogs::Icon::Warning; }
    // The caption of the name entry of a category copy, and the copy of its members.
    virtual std::string categoryCopyCaption() const { return text("GereAtelierFrm", "L_NouvCatCopDe"); }
    virtual void copyCategoryMembers(const CL_Categorie* source, CL_Categorie* target);
    // The manager's follower: what a manager keeps between commands is a holder of it.
    model::DataFollower& follower() { return follower_; }

    EditorServices services_;

private:
    TreeManagerView ownView_;
    TreeManagerView* view_ = &ownView_;
    // The manager's answer to what moved: records of the dictionary gone, a tree filled
    // already is filled again (none of its nodes names one gone), the node the user chose
    // kept while its record is there; what it holds is found again at use.
    model::DataFollower follower_;
    model::HeldRecord<CL_Categorie>& category_ = follower_.record<CL_Categorie>();
    model::HeldRecord<CL_Atelier>& activity_ = follower_.record<CL_Atelier>();
    model::HeldRecord<CL_Atelier>& edited_ = follower_.record<CL_Atelier>();  // the activity the activity editor holds
};

template <class Top, class Member>
std::vector<std::pair<Top*, std::vector<Member*>>> TreeManagerEditor::treeOrder() const {
    std::vector<std::pair<Top*, std::vector<Member*>>> order;
    for (int i = 0; i < Tree.TopCount(); ++i) {
        platform::TreeNode* top = Tree.Top(i);
        if (isCreation(top)) continue;
        std::vector<Member*> members;
        for (int j = 0; j < top->Count(); ++j)
            if (!isCreation(top->Item(j))) members.push_back(top->Item(j)->Objects<Member>());
        order.emplace_back(top->Objects<Top>(), std::move(members));
    }
    return order;
}

}  // namespace tarvel::ui
