#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "dict/activity_rules.h"
#include "list_model.h"
#include "shell/captioned_window.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QGroupBox;
class QCloseEvent;
struct CL_Atelier;

namespace tarvel::qt {
class ListBoxView;
}

// Copies one activity under a new name into its own category or into ticked
// categories of the same nature, after checking the name.
class TCopierDansFrm : public QDialog, public tarvel::ui::CaptionedWindow {
    Q_OBJECT
public:
    explicit TCopierDansFrm(QWidget* parent = nullptr);
    ~TCopierDansFrm() override;

    QLineEdit* EdNom = nullptr;
    QLabel* LabAncNom = nullptr;
    QLabel* LabCategorie = nullptr;
    QGroupBox* RGCat = nullptr;
    QRadioButton* RGMeme = nullptr;
    QRadioButton* RGAutres = nullptr;
    tarvel::platform::CheckListModel ChLBItems;
    tarvel::qt::ListBoxView* ChLB = nullptr;
    QPushButton* BtOk = nullptr;
    QPushButton* BtAnnuler = nullptr;

    CL_Atelier* Source = nullptr;
    bool Valide = false;
    std::string NouveauNom;

    // Shows the dialog modally on `activity`, copies going into the vectors of its
    // nature in that data set; true when copies were made (Valide).
    bool Initialiser(CL_Atelier* activity, const tarvel::dict::ActivityVectors& vectors, DataSet& data);
    // Replaces the modal run (tests drive the dialog from it).
    std::function<void(TCopierDansFrm&)> ScriptedRun;

    int RGCatIndex() const;
    void setRGCatIndex(int index);
    void RGCatClick();
    void BtOkClick();
    void BtAnnulerClick();
    // Makes the copies when Valide is set; false keeps the dialog open.
    bool FormCloseQuery();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    bool checkName(const std::vector<CL_Categorie*>& targets);
    std::vector<CL_Categorie*> chosenTargets() const;
    tarvel::dict::ActivityVectors vectors_;
    DataSet* data_ = nullptr;
};
