#pragma once

#include <functional>
#include <string>

#include "activity/TGereAtelierFrm.h"
#include "shell/window_link.h"

struct CL_Indicateur;
class TIndicateurFrm;

// The indicator categories in a tree, each with its indicators: create, copy,
// rename, delete and clean them, copy a category with its indicators, order them.
// A click opens the indicator editor; made and copied indicators stay the editor's
// until the user keeps them there.
class TGereIndicFrm : public TGereAtelierFrm {
    Q_OBJECT
public:
    explicit TGereIndicFrm(QWidget* parent = nullptr);

    // The current indicator: one of V_Indicateur, or the editor's new one.
    CL_Indicateur* Indicateur = nullptr;
    tarvel::ui::WindowLink<TIndicateurFrm> editor;

    // Hooks to windows made elsewhere; each does nothing while empty.
    std::function<void()> serveIndicators;  // the dictionary picker serves indicators (nature 19)
    std::function<void()> hideDictionary;
    std::function<bool()> computeSet;       // computes the current set; false when it cannot

    void Personnaliser() override;
    void CompleteTV() override;
    void AfficheAtelier() override;
    bool TraiteNomAtelier(const std::string& name, int mode) override;
    void OrdreDepuisTV() override;

    void FormActivate() override;
    bool FormCloseQuery() override;
    void TVClick() override;
    void BtCatSupprimerClick() override;
    void BtCatNettoyerClick() override;
    void BtCatCopierClick() override;
    void BtAtelierCreerClick() override;
    void BtAtelierCopierClick() override;
    void BtIndicModifClick();
    void BtIndicSupprimerClick();

    // The editor kept its indicator's change (a new one is now in V_Indicateur).
    void indicatorKept(CL_Indicateur* indicator);
    // The editor freed a new indicator that was not kept.
    void indicatorDropped(CL_Indicateur* indicator);

protected:
    const void* premierNiveau() const override { return Categorie; }

private:
    void createIndicator();
    void selectCurrent();
    void editorModifiable(bool writable);
};
