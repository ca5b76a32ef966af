#pragma once

#include <functional>

#include "farmlist/farm_creation_editor.h"
#include "forms/TForme0Frm.h"

class QPushButton;
class CL_Trad;
struct CL_Agriculteur;

namespace tarvel::qt {
class GridView;
}

// The farm dialog: creates a farm, copies one under a new name, gives one a new
// name or makes its variants, over FarmCreationEditor. A classification cell
// clicked opens the value picker of its kind under it.
class TNouvAgriFrm : public TForme0Frm, public tarvel::ui::FarmCreationEditor {
    Q_OBJECT
public:
    explicit TNouvAgriFrm(QWidget* parent = nullptr);
    ~TNouvAgriFrm() override;

    static constexpr int kHelpContext = 570;

    tarvel::qt::GridView* GrilleAgriView = nullptr;
    QPushButton *BtBnOk = nullptr, *BtBnPasOk = nullptr, *BtBnNotes = nullptr;
    // Whether a notes editor is there for the Notes button.
    std::function<bool()> notesOffered;

    // The farm list's buttons: the dialog shown in the mode on the farm; in modes 130
    // and 131 the name is asked at once and the dialog closes when none is accepted.
    void openFor(int newMode, CL_Agriculteur* target);

    void FormActivate() override;
    bool FormCloseQuery() override;
    bool hasUnsavedChanges() const override { return modified; }
    void IniCaption() override;

    void BtOKClick();
    void BtPasOkClick();
};
