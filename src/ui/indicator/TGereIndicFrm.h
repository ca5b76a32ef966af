#pragma once

#include <functional>

#include "activity/TGereAtelierFrm.h"
#include "indicator/indicator_manager_editor.h"
#include "shell/window_link.h"

struct CL_Indicateur;
class TIndicateurFrm;

// The indicator categories in a tree, each with its indicators: create, copy,
// rename, delete and clean them, copy a category with its indicators, order them,
// over the indicator manager's editor. A click opens the indicator editor; made and
// copied indicators stay the editor's until the user keeps them there.
class TGereIndicFrm : public TGereAtelierFrm {
    Q_OBJECT
public:
    explicit TGereIndicFrm(QWidget* parent = nullptr);

    tarvel::ui::IndicatorManagerEditor& indicators() const {
        return static_cast<tarvel::ui::IndicatorManagerEditor&>(manager());
    }

    // The current indicator: one of the data set's, or the editor's new one.
    CL_Indicateur* Indicateur() const { return indicators().Indicateur(); }
    // The indicator editor; the registration binds the manager's editor to it.
    tarvel::ui::WindowLink<TIndicateurFrm> editor;

    // Hooks to windows made elsewhere; each does nothing while empty.
    std::function<void()> serveIndicators;  // the dictionary picker serves indicators (nature 19)
    std::function<void()> hideDictionary;
    std::function<bool()>& computeSet;      // computes the current set; false when it cannot

    void FormActivate() override;
    bool FormCloseQuery() override;
    void BtIndicModifClick() { indicators().BtAtelierModifClick(); }
    void BtIndicSupprimerClick() { indicators().BtAtelierSupprimerClick(); }

    // The editor kept its indicator's change (a new one is now in the data set).
    void indicatorKept(CL_Indicateur* indicator) { indicators().indicatorKept(indicator); }
    // The editor freed a new indicator that was not kept.
    void indicatorDropped(CL_Indicateur* indicator) { indicators().indicatorDropped(indicator); }
};
