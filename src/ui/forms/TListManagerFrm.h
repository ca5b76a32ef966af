#pragma once

#include "forms/TForme0Frm.h"
#include "forms/ordering_panel.h"

class QBoxLayout;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

// Base of the managers of categories (a list of item categories, a tree of
// activities): the view on the left; on the right the "Modifié !" label and the
// group of commands, in which "Classer" and its ordering panel take their place.
class TListManagerFrm : public TForme0Frm {
public:
    explicit TListManagerFrm(QWidget* parent = nullptr);

    // The group holds the manager's commands; "Classer" shows the ordering panel.
    QGroupBox* GBEnsemble = nullptr;
    QLabel* LabelModifie = nullptr;
    QPushButton *BtClasser = nullptr, *BtClHaut = nullptr, *BtClBas = nullptr;
    QFrame* PClasst = nullptr;

    bool modifiedShown() const;
    bool hasUnsavedChanges() const override { return modifiedShown(); }
    bool orderingShown() const;

protected:
    // Puts the list or tree on the left of the commands.
    void setView(QWidget* view);
    // "Classer" and its panel at the end of a group's layout; up and down run
    // BtClHautClick and BtClBasClick.
    void addOrdering(QWidget* group, QBoxLayout* layout, std::function<void()> classer,
                     tarvel::ui::OrderingPanel::Button sort, tarvel::ui::OrderingPanel::Button end);
    virtual void BtClHautClick() = 0;
    virtual void BtClBasClick() = 0;
    void showModified(bool shown);

private:
    QBoxLayout* row_ = nullptr;
};
