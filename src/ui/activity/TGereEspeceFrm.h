#pragma once

#include <functional>

#include "activity/TGereAtelierFrm.h"
#include "activity/perennial_manager_editor.h"

struct CL_Espece;

// The perennial activities under their species: the activity manager whose first
// level holds the species, over its own editor. New species are typed in the
// species window.
class TGereEspeceFrm : public TGereAtelierFrm {
    Q_OBJECT
public:
    explicit TGereEspeceFrm(QWidget* parent = nullptr);

    tarvel::ui::PerennialManagerEditor& perennials() const {
        return static_cast<tarvel::ui::PerennialManagerEditor&>(manager());
    }

    CL_Espece* Espece() const { return perennials().Espece(); }
    // Opens the species window, where a new species is typed.
    std::function<void()>& openSpecies;

    // Rebuilds the tree (after the species window stored).
    void Rafraichir() { CompleteTV(); }
    // Brings an activity's periods to its species' phases, after saying so.
    void VerifDuree(CL_Atelier* activity) { perennials().VerifDuree(activity); }

protected:
    const void* firstLevel() const override { return Espece(); }
};
