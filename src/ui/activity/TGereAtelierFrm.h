#pragma once

#include <functional>
#include <memory>
#include <string>

#include "activity/tree_manager_editor.h"
#include "forms/TListManagerFrm.h"
#include "forms/editor_services.h"
#include "shell/DashboardWindow.h"
#include "tree_model.h"

class QFrame;
class QGroupBox;
class QLabel;
struct CL_Atelier;
struct CL_Categorie;

namespace tarvel::qt {
class TreeView;
}

// The categories of one activity nature in a tree, each with its activities and a
// "[...]" entry for creating one: commands on a category, on an activity and on the
// order of the tree, over the tree manager's editor. Base of the other tree managers,
// which give their own editor or replace the virtual steps.
class TGereAtelierFrm : public TListManagerFrm,
                        public tarvel::ui::DashboardWindow,
                        private tarvel::ui::TreeManagerView {
    Q_OBJECT
    // First: the members below refer to its state.
    std::unique_ptr<tarvel::ui::TreeManagerEditor> manager_;

public:
    explicit TGereAtelierFrm(QWidget* parent = nullptr);
    ~TGereAtelierFrm() override;

    tarvel::ui::TreeManagerEditor& manager() const { return *manager_; }

    tarvel::platform::TreeModel& Tree;
    tarvel::qt::TreeView* TV = nullptr;
    QGroupBox* GBCategorie = nullptr;
    QGroupBox* GBAtelier = nullptr;
    QPushButton* BtCatCreer = nullptr;
    QPushButton* BtCatSupprimer = nullptr;
    QPushButton* BtCatNettoyer = nullptr;
    QPushButton* BtCatCopier = nullptr;
    QPushButton* BtCatModifNom = nullptr;
    QPushButton* BtAtelierCreer = nullptr;
    QPushButton* BtAtelierSupprimer = nullptr;
    QPushButton* BtAtelierCopier = nullptr;
    QPushButton* BtAtelierModifNom = nullptr;
    QPushButton* BtBnAlpha = nullptr;
    QPushButton* BtClasstFin = nullptr;
    QPushButton* BtBnExcel = nullptr;  // shown when the manager has a listing
    QPushButton* BtBnImp = nullptr;    // likewise

    int& Nature;
    // The manager's current category and activity, found again.
    CL_Categorie* Categorie() const;
    CL_Atelier* Atelier() const;
    bool Initialise = false;
    bool& OrdreModifie;
    // The vectors of the nature (the current category and activity vectors).
    tarvel::dict::ActivityVectors& Vecteurs;

    // The activity editor, reached through these until it exists (see TreeManagerEditor).
    std::function<void(CL_Atelier*, CL_Categorie*, int nature)>& openActivityEditor;
    std::function<bool()>& closeActivityEditor;
    std::function<bool(CL_Atelier*)>& CopierDans;
    // The activity the editor holds (the last one shown there), found again.
    CL_Atelier* editedActivity() const;

    // The steps a manager may take its own way; each forwards to the editor.
    virtual void Personnaliser() { manager_->Personnaliser(); }
    virtual void ActiveBtCategorie(bool) {}
    virtual void ActiveBtAtelier(bool) {}
    virtual bool TraiteNomCategorie(const std::string& name, int mode) {
        return manager_->TraiteNomCategorie(name, mode);
    }
    virtual void CompleteTV() { manager_->CompleteTV(); }
    virtual void AfficheAtelier() { manager_->AfficheAtelier(); }
    virtual bool FermeAtelier() { return manager_->FermeAtelier(); }
    virtual bool TraiteNomAtelier(const std::string& name, int mode) { return manager_->TraiteNomAtelier(name, mode); }
    virtual void OrdreDepuisTV() { manager_->OrdreDepuisTV(); }

    void FormActivate() override;
    bool FormCloseQuery() override;
    virtual void TVClick() { manager_->TVClick(); }
    virtual void BtCatCreerClick() { manager_->BtCatCreerClick(); }
    virtual void BtCatSupprimerClick() { manager_->BtCatSupprimerClick(); }
    virtual void BtCatNettoyerClick() { manager_->BtCatNettoyerClick(); }
    virtual void BtCatCopierClick() { manager_->BtCatCopierClick(); }
    virtual void BtCatModifNomClick() { manager_->BtCatModifNomClick(); }
    virtual void BtAtelierCreerClick() { manager_->BtAtelierCreerClick(); }
    void BtAtelierSupprimerClick() { manager_->BtAtelierSupprimerClick(); }
    virtual void BtAtelierCopierClick() { manager_->BtAtelierCopierClick(); }
    void BtAtelierModifClick() { manager_->BtAtelierModifClick(); }
    void BtClasserClick();
    void BtClHautClick() override { manager_->BtClHautClick(); }
    void BtClBasClick() override { manager_->BtClBasClick(); }
    void BtBnFermClasstClick();
    void BtBnAlphaClick();
    // "Envoi vers Excel": the listing, once the user said where.
    void BtBnExcelClick();
    // "Imprimer": the same listing in the print preview.
    void BtBnImpClick();

    // "[...]" entries last in their level, the others by text, case ignored.
    static int TVCompare(const tarvel::platform::TreeNode& a, const tarvel::platform::TreeNode& b);
    static bool isCreation(const tarvel::platform::TreeNode* node) {
        return tarvel::ui::TreeManagerEditor::isCreation(node);
    }

    // The node holding an element, or null.
    tarvel::platform::TreeNode* nodeOf(const void* element) const { return manager_->nodeOf(element); }
    // Chooses a node as a click of the user does.
    void click(tarvel::platform::TreeNode* node);

    QWidget* window() override { return this; }
    void openFrom(const tarvel::ui::ManagerRequest& request) override;

    // A message text of the manager's section (its key until the tables are read).
    static std::string text(const char* section, const char* key);

protected:
    // A derived manager's window over its own editor.
    TGereAtelierFrm(std::unique_ptr<tarvel::ui::TreeManagerEditor> manager, QWidget* parent);
    // An editor of that kind on the program's services.
    template <class Manager>
    static std::unique_ptr<tarvel::ui::TreeManagerEditor> programManager() {
        return std::make_unique<Manager>(tarvel::ui::programEditorServices());
    }
    void writeFile() { manager_->services().writeFile(); }
    CL_Categorie* categoryOfNode(const tarvel::platform::TreeNode* node) const {
        return manager_->categoryOfNode(node);
    }
    // The first-level element chosen (the category, the species...).
    virtual const void* firstLevel() const { return Categorie(); }

private:
    void treeChanged(tarvel::ui::TreeManagerEditor&) override { CompleteTV(); }
    void categoryChosen(bool on) override { ActiveBtCategorie(on); }
    void memberChosen(bool on) override { ActiveBtAtelier(on); }
    bool orderingOpen() const override { return orderingShown(); }
    void setModifiedShown(bool shown) override { showModified(shown); }
    bool isModifiedShown() const override { return modifiedShown(); }

    int installedNature_ = -1;
};
