#pragma once

#include <QWidget>

#include "shell/captioned_window.h"

class QListWidget;
struct CL_Atelier;

namespace tarvel::platform {
class GridModel;
}

// The floating list of an activity's product lines, from which a volume charge
// chooses the product line it follows.
class TLBProduitFrm : public QWidget, public tarvel::ui::CaptionedWindow {
    Q_OBJECT
public:
    explicit TLBProduitFrm(QWidget* parent = nullptr);

    QListWidget* LB = nullptr;
    // The editor's current grid (the volume charges), whose cursor row receives the choice.
    tarvel::platform::GridModel* Grille = nullptr;

    // The editor's picker button: the list is kept beside its window; may be null.
    QWidget* Bouton = nullptr;

    // Lists the product lines of the activity, in order.
    void Remplir(const CL_Atelier* activity);
    void LBClick(int entry);
    // Placed under the editor's picker button each time it shows.
    void FormActivate();

protected:
    void showEvent(QShowEvent* event) override;
};
