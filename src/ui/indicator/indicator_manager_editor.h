#pragma once

#include <functional>
#include <memory>
#include <string>

#include "activity/tree_manager_editor.h"

struct CL_Indicateur;

namespace tarvel::ui {

class IndicatorEditor;

// The tree manager of the indicators under their categories: create, copy, rename,
// delete and clean them, copy a category with its indicators, order them. A made or
// copied indicator goes to the indicator editor, which owns it until the user keeps
// it there; only then does it enter the data set.
class IndicatorManagerEditor : public TreeManagerEditor {
public:
    explicit IndicatorManagerEditor(EditorServices services);

    // The current indicator: one of the data set's (found again, null once it went),
    // or the editor's new one.
    CL_Indicateur* Indicateur() const;
    void holdIndicator(CL_Indicateur* indicator);

    // The indicator editor's window; each does nothing while empty. Opening shows an
    // indicator of the data set, read-only; a new or copied one is handed over.
    std::function<void(CL_Indicateur*, const std::string& caption)> openEditor;
    std::function<void(std::unique_ptr<CL_Indicateur>, const std::string& caption, bool writable)> openNewInEditor;
    // The editor under that window; null while there is none.
    IndicatorEditor* indicatorEditor = nullptr;
    // Computes the current set; false when it cannot.
    std::function<bool()> computeSet;

    void Personnaliser() override;
    void clearChoice() override;
    void CompleteTV() override;
    void AfficheAtelier() override;
    bool TraiteNomAtelier(const std::string& name, int mode) override;
    void BtCatNettoyerClick() override;
    void BtAtelierSupprimerClick() override;
    void BtAtelierCopierClick() override;
    void BtAtelierModifClick() override;
    void OrdreDepuisTV() override;
    bool closeQuery() override;

    // The indicators are shown for the results in force: a set's, or the current farm's.
    void computeResults();
    // The editor kept its indicator's change (a new one is now in the data set).
    void indicatorKept(CL_Indicateur* indicator);
    // The editor freed a new indicator that was not kept.
    void indicatorDropped(CL_Indicateur* indicator);

protected:
    const void* member() const override;
    void chooseMember(platform::TreeNode* node) override;
    void forgetMemberChoice() override;
    void memberShown() override { editorWritable(false); }
    std::string noFirstLevelText() const override;
    std::string newMemberText() const override;
    bool membersKnown() const override { return true; }
    bool categoryHoldsMembers(const CL_Categorie& category) const override;
    Dialogs::Icon categoryQuestionIcon() const override { return Dialogs::Icon::Question; }
    std::string categoryCopyCaption() const override;
    void copyCategoryMembers(const CL_Categorie* source, CL_Categorie* target) override;

private:
    std::string own(const char* key, const char* french) const;
    void editorWritable(bool writable);

    model::HeldRecord<CL_Indicateur>& indicator_ = follower().record<CL_Indicateur>();
    bool choosesNew_ = false;  // the current indicator is the editor's new one
    // The new indicator while its editor opens: the opening refills the tree, which
    // must find it chosen at its category's "[...]".
    CL_Indicateur* opening_ = nullptr;
};

}  // namespace tarvel::ui
