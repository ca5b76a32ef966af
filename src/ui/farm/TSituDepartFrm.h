#pragma once

#include <array>

#include "farm/initial_situation_editor.h"
#include "forms/TForme0Frm.h"

class QLabel;
class QLineEdit;
class QPushButton;

// "Situation de Départ": the cash at the start and the VAT position of the year before
// of the farm of the data-entry window, over InitialSituationEditor.
class TSituDepartFrm : public TForme0Frm {
    Q_OBJECT
public:
    using Box = tarvel::ui::InitialSituationEditor::Box;

    explicit TSituDepartFrm(QWidget* parent = nullptr);

    QLabel *LabTresoIni = nullptr, *LabTvaEncaissee = nullptr, *LabTvaVersee = nullptr, *LabAcompteMai = nullptr,
           *LabAcompteAout = nullptr, *LabAcompteNov = nullptr, *LabAcompteFevrier = nullptr;
    QLabel *LabTva = nullptr, *LabelModifie = nullptr;
    QLineEdit *EdTresoIni = nullptr, *EdTvaRecue = nullptr, *EdTvaVersee = nullptr, *EdAcompteMai = nullptr,
              *EdAcompteAout = nullptr, *EdAcompteNov = nullptr, *EdAcompteFev = nullptr;
    QPushButton* BtClBas = nullptr;

    tarvel::ui::InitialSituationEditor& editor() { return editor_; }
    QLineEdit* box(Box b) const { return boxes_[b]; }
    QLabel* label(Box b) const { return labels_[b]; }

    // "Treso Tva" of the farm window: this farm, shown.
    void openOn(CL_Agriculteur& farm);
    void FormActivate() override;
    bool FormCloseQuery() override;
    bool hasUnsavedChanges() const override { return editor_.modifiedShown(); }
    void BtClBasClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void boxLeft(Box b);
    void refresh();

    tarvel::ui::InitialSituationEditor editor_;
    std::array<QLineEdit*, tarvel::ui::InitialSituationEditor::kBoxCount> boxes_{};
    std::array<QLabel*, tarvel::ui::InitialSituationEditor::kBoxCount> labels_{};
};
