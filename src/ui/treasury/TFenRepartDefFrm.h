#pragma once

#include <functional>

#include "forms/TForme0Frm.h"
#include "grid_model.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tarvel::qt {
class GridView;
}
namespace tarvel::treasury {
class KeyDefinition;
}

// "Répartition Définition": the 12 x 3 grid of one distribution key's percentages,
// its fill buttons and the checks made when it closes, over KeyDefinition. The key
// tree opens it (KeyTree::showDefinition shows it with `display`).
class TFenRepartDefFrm : public TForme0Frm {
    Q_OBJECT
public:
    explicit TFenRepartDefFrm(QWidget* parent = nullptr);
    ~TFenRepartDefFrm() override;

    // "Copier Autre Repartition": the tree must be in sight for the copy; shows it.
    std::function<void()> showTree;

    QLabel *LabCategorie = nullptr, *LabCode = nullptr, *LabPcent = nullptr, *LabelModifie = nullptr;
    QLineEdit *EdCategorie = nullptr, *EdCode = nullptr, *EdTotPcent = nullptr;
    QPushButton *BtBn100 = nullptr, *BtBn0 = nullptr, *BtBnMaz = nullptr, *BtBnEgal = nullptr,
                *BtBnACopier = nullptr, *BtBnCopier = nullptr, *BtBnReste = nullptr, *BtBnCopieRepart = nullptr,
                *BtBnSup = nullptr;
    tarvel::platform::GridModel LaGrille{4, 13, 1, 1};
    tarvel::qt::GridView* LaGrilleView = nullptr;

    // The key definition shown; kept until another is attached. Takes its `copied` hook.
    void attach(tarvel::treasury::KeyDefinition& definition);
    tarvel::treasury::KeyDefinition* definition() const { return definition_; }

    // Shown (again) with what the definition holds: the tree opened a key.
    void display();
    // The window shows the definition: grid, boxes, total, "M", the buttons' state.
    void refresh();

    void FormActivate() override;
    bool FormCloseQuery() override;
    bool hasUnsavedChanges() const override;
    void IniCaption() override;

    void BtBn100Click();
    void BtBn0Click();
    void BtBnMazClick();
    void BtBnEgalClick();
    void BtBnACopierClick();
    void BtBnCopierClick();
    void BtBnResteClick();
    void BtBnCopieRepartClick();
    // The grid's key filter: true when the key passes.
    bool LaGrilleKeyPress(char key);

private:
    void act(bool (tarvel::treasury::KeyDefinition::*button)());
    void enableButtons();
    void takeTexts();

    tarvel::treasury::KeyDefinition* definition_ = nullptr;
    bool syncing_ = false;
    bool laidOut_ = false;
};
