#pragma once

#include <functional>

#include "activity/TGereAtelierFrm.h"
#include "states/state_manager_editor.h"

struct CL_EtatSortie;

// The output states under their categories: the tree manager whose members are
// states, over the manager editor; opens the definition window.
class TGereEtatFrm : public TGereAtelierFrm {
    Q_OBJECT
public:
    explicit TGereEtatFrm(QWidget* parent = nullptr);

    tarvel::ui::StateManagerEditor stateManager;

    // The definition window, and the dictionary picker hidden when closing.
    std::function<void(CL_EtatSortie*, CL_Categorie*, int nature, bool modifiable)> openDefinition;
    std::function<bool()> closeDefinition;
    std::function<void(int mode)> prepareDefinition;  // its help context and the picker's mode
    std::function<void()> hideDictionary;

    void Personnaliser() override;
    void CompleteTV() override { stateManager.CompleteTV(); }
    void AfficheAtelier() override { forward([this] { stateManager.AfficheAtelier(); }); }
    bool FermeAtelier() override { return stateManager.FermeAtelier(); }
    bool TraiteNomAtelier(const std::string& name, int mode) override;
    void OrdreDepuisTV() override { stateManager.OrdreDepuisTV(); }
    void FormActivate() override;
    bool FormCloseQuery() override;
    void TVClick() override { forward([this] { stateManager.TVClick(); }); }
    void BtCatCopierClick() override { forward([this] { stateManager.BtCatCopierClick(); }); }
    void BtCatSupprimerClick() override { forward([this] { stateManager.BtCatSupprimerClick(); }); }
    void BtAtelierCreerClick() override { forward([this] { stateManager.BtAtelierCreerClick(); }); }
    void BtAtelierCopierClick() override { forward([this] { stateManager.BtAtelierCopierClick(); }); }
    void BtEtatModifClick() { forward([this] { stateManager.BtAtelierModifClick(); }); }
    void BtEtatSupprimerClick() { forward([this] { stateManager.BtAtelierSupprimerClick(); }); }

protected:
    const void* firstLevel() const override { return Categorie(); }
    // The member group's caption and the definition window's mode.
    virtual void setUpNature();
    // Runs a command of the editor with the base's current category, which it may change.
    void forward(const std::function<void()>& command);
};

// The comparison series: the same manager on the series, which take the names of
// their elements each time it opens.
class TGereComparaisonFrm : public TGereEtatFrm {
    Q_OBJECT
public:
    explicit TGereComparaisonFrm(QWidget* parent = nullptr);

protected:
    void setUpNature() override;
};
