#pragma once

#include <QWidget>

#include "list_model.h"
#include "selection/check_lists_editors.h"
#include "shell/captioned_window.h"

class QHBoxLayout;
class QPushButton;

namespace tarvel::qt {
class ListBoxView;
}

// A check list with OK, abort, "Tous" and "Aucun", as the two farm-selection
// lists show it; a small window over the others.
class TSelectionCheckListFrm : public QWidget, public tarvel::ui::CaptionedWindow {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 570;

    tarvel::qt::ListBoxView* ChLB = nullptr;
    QPushButton *BtBnOK = nullptr, *BtBnPasOK = nullptr, *BtBnTous = nullptr, *BtBnAucun = nullptr;

    // Shown in front.
    virtual void display();

protected:
    explicit TSelectionCheckListFrm(QWidget* parent);
    ~TSelectionCheckListFrm() override;
    // The view goes before the list it watches (the derived window's editor).
    void dropView();
    // The widgets over the derived window's list, once its editor is made.
    void build(tarvel::platform::CheckListModel& list);
};

// "Les Agriculteurs": every farm, the ticked ones going into the set being edited.
class TLBToutAgriFrm : public TSelectionCheckListFrm {
    Q_OBJECT
public:
    explicit TLBToutAgriFrm(QWidget* parent = nullptr);
    ~TLBToutAgriFrm() override { dropView(); }

    tarvel::ui::FarmCheckListEditor& editor() { return editor_; }
    // The set editor dropped the farm's row.
    void Decoche(const CL_Agriculteur* farm) { editor_.Decoche(farm); }

private:
    tarvel::ui::FarmCheckListEditor editor_;
};

// "Les Ensembles": the sets whose farms are added to the set being edited.
class TLBToutEnsembleFrm : public TSelectionCheckListFrm {
    Q_OBJECT
public:
    explicit TLBToutEnsembleFrm(QWidget* parent = nullptr);
    ~TLBToutEnsembleFrm() override { dropView(); }

    tarvel::ui::SetCheckListEditor& editor() { return editor_; }
    // Shown in front, its OK and abort as the editor says.
    void display() override;

private:
    tarvel::ui::SetCheckListEditor editor_;
};
