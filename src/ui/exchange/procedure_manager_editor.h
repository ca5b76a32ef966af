#pragma once

#include <functional>
#include <memory>
#include <string>

#include "activity/tree_manager_editor.h"

struct CL_Agriculteur;
struct CL_Procedure;

namespace tarvel::ui {

// The procedures catalogue as a tree of categories and procedures, without a
// window: finding and reading the catalogue file, creating, copying, renaming,
// deleting and ordering procedures, and the category commands. Every change of
// a category or a deletion rewrites the catalogue at once; the data file is never
// written here. A created or copied procedure stays this editor's until the
// definition window stores it the first time.
class ProcedureManagerEditor : public TreeManagerEditor {
public:
    static constexpr const char* kTexts = "GereProcedureFrm";
    static constexpr const char* kDefaultName = "Procedures.xml";

    explicit ProcedureManagerEditor(EditorServices services);
    ~ProcedureManagerEditor() override;

    // The current procedure: one of the catalogue's (found again, null once it went),
    // or the new one below.
    CL_Procedure* Procedure() const;
    void holdProcedure(CL_Procedure* procedure);
    // The catalogue file chosen; empty until the catalogue is opened.
    std::string NomFichier;
    // The catalogue counts as opened: later activations do nothing.
    bool Ouvert = false;

    // The definition window: shows a procedure (read-only or editable, or again
    // the one it holds); closes (false while it keeps its edits); lets go of the new
    // procedure this manager holds, which is about to be freed. Each does nothing while empty.
    std::function<void(CL_Procedure*, bool modifiable)> showDefinition;
    std::function<bool()> closeDefinition;
    std::function<void()> dropNewInDefinition;
    // The element trees filled again, and closed.
    std::function<void()> refillElementTrees;
    // The dictionary window filled again for the farm computed.
    std::function<void(CL_Agriculteur&)> fillDictionary;

    // Opening the catalogue: its name (the data file's folder by default, or the
    // user's choice), then its reading unless the file read is that one; false when
    // nothing was read and the manager stays empty.
    bool openCatalogue();
    // "Les Procedures": the next opening asks for the catalogue again and reads
    // the file chosen when another was read before; false while the definition
    // window keeps its edits.
    bool forgetCatalogueFile();
    // The current farm computed and its element dictionary bound to it, so the
    // results tree shows its values; nothing without a current farm.
    void PrepareDico();
    // Rewrites the whole catalogue; false (after the reason) when it was not written.
    bool EcrireFichier();
    // The definition window stored a procedure: a new one enters the catalogue.
    void procedureStored(CL_Procedure* procedure);
    // The new procedure held here, not yet stored; null when none.
    CL_Procedure* pending() const { return pending_.get(); }

    // The catalogue's folder offered by the file dialog: the data file's.
    std::string dataFolder() const;

    void Personnaliser() override;
    void clearChoice() override;
    void CompleteTV() override;
    void AfficheAtelier() override;
    bool TraiteNomAtelier(const std::string& name, int mode) override;
    void BtAtelierSupprimerClick() override;
    void BtAtelierCopierClick() override;
    void BtAtelierModifClick() override;
    void OrdreDepuisTV() override;
    bool closeQuery() override;

protected:
    const void* member() const override { return Procedure(); }
    void chooseMember(platform::TreeNode* node) override;
    void forgetMemberChoice() override;
    void memberShown() override {}
    std::string noFirstLevelText() const override { return own("L_PasCat", "Aucune Cat\xe9gorie s\xe9lectionn\xe9" "e"); }
    std::string newMemberText() const override { return "  " + own("L_NouvProc", "Nouvelle Proc\xe9" "dure"); }
    bool membersKnown() const override { return true; }
    bool categoryHoldsMembers(const CL_Categorie& category) const override;
    bool categoryRemovable(const CL_Categorie& category) override;
    // The categories live in the catalogue: every change of them rewrites it at once.
    void write() override { EcrireFichier(); }

private:
    std::string own(const char* key, const char* french) const { return services_.textOr(kTexts, key, french); }
    // The open-file dialog; false when cancelled.
    bool ChoixFichier();
    bool readCatalogue();
    // A new procedure of the manager that was never stored goes.
    void dropPending();
    std::unique_ptr<CL_Procedure> pending_;
    model::HeldRecord<CL_Procedure>& procedure_ = follower().record<CL_Procedure>();  // a procedure of the catalogue
    bool choosesPending_ = false;                // the current procedure is pending_
};

}  // namespace tarvel::ui
