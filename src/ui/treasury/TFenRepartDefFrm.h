#pragma once

#include <functional>

#include "treasury/key_grid_window.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tarvel::treasury {
class KeyDefinition;
}

// "Répartition Définition": the 12 x 3 grid of one distribution key's percentages,
// its fill buttons and the checks made when it closes, over KeyDefinition. The key
// tree opens it (KeyTree::showDefinition shows it with `display`).
class TFenRepartDefFrm : public KeyGridWindow {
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

    // The key definition shown; kept until another is attached. Takes its `copied` hook.
    void attach(tarvel::treasury::KeyDefinition& definition);
    tarvel::treasury::KeyDefinition* definition() const { return definition_; }

    // The window shows the definition: grid, boxes, total, "M", the buttons' state.
    void refresh() override;

    void FormActivate() override;
    bool FormCloseQuery() override;
    bool hasUnsavedChanges() const override;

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

protected:
    // display(): what the definition holds, the tree opened a key.
    void showKey() override { refresh(); }

private:
    // The button acts on the grid's current cell.
    void act(bool (tarvel::treasury::KeyDefinition::*button)());
    void enableButtons();

    tarvel::treasury::KeyDefinition* definition_ = nullptr;
    bool syncing_ = false;
};
