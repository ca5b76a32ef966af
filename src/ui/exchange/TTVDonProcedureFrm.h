#pragma once

#include <QWidget>

#include "exchange/procedure_elements_editor.h"
#include "shell/captioned_window.h"

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace tarvel::qt {
class TreeView;
}

// "Données et Résultats": the data a calculation starts from and the results
// dictionary, from which the user adds elements to the procedure shown in the
// definition window; over the element trees' editor.
class TTVDonProcedureFrm : public QWidget, public tarvel::ui::CaptionedWindow {
    Q_OBJECT
public:
    explicit TTVDonProcedureFrm(QWidget* parent = nullptr);
    ~TTVDonProcedureFrm() override;

    tarvel::ui::ProcedureElementsEditor& editor() { return editor_; }

    QGroupBox* RG = nullptr;
    QRadioButton* RGDon = nullptr;
    QRadioButton* RGRes = nullptr;
    QGroupBox* GBDon = nullptr;
    QGroupBox* GBRes = nullptr;
    tarvel::qt::TreeView* TVDon = nullptr;
    tarvel::qt::TreeView* TVRes = nullptr;
    QPushButton* BtBnRafraichir = nullptr;

    void RemplirArbres() { editor_.RemplirArbres(); }
    // The trees' group names follow the language.
    void IniCaption() override;
    void RGClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    tarvel::ui::ProcedureElementsEditor editor_;
};
