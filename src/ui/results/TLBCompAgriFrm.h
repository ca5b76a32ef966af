#pragma once

#include <QWidget>

#include "list_model.h"
#include "shell/captioned_window.h"

class QHBoxLayout;
class QPushButton;
struct DataSet;

namespace tarvel::qt {
class ListBoxView;
}

// "Les Agriculteurs": the check list of the farms the results window compares, with
// "Tous", "Aucun" and close; it stands beside the results window. The activity check
// list of the margins shares it. Its place is kept beside the results window
// (qt::keepBeside) by the window that shows it.
class TLBCompAgriFrm : public QWidget, public tarvel::ui::CaptionedWindow {
    Q_OBJECT
public:
    explicit TLBCompAgriFrm(QWidget* parent = nullptr);
    ~TLBCompAgriFrm() override;

    static constexpr int kHelpContext = 570;

    tarvel::qt::ListBoxView* ChLB = nullptr;
    QPushButton* BtBnTous = nullptr;
    QPushButton* BtBnAucun = nullptr;
    QPushButton* BtBnFermer = nullptr;

    tarvel::platform::CheckListModel& list() { return *list_; }
    // Every farm of the data set (RemplirChLBAgri), nothing ticked.
    void fill(const DataSet& data);

    void BtBnTousClick() { list_->setAllChecked(true); }
    void BtBnAucunClick() { list_->setAllChecked(false); }

protected:
    // A derived list builds the window over a model of its own (build), once that
    // model exists, and adds its own caption table.
    struct Derived {};
    TLBCompAgriFrm(Derived, QWidget* parent);
    void build(tarvel::platform::CheckListModel& list);
    // The row of buttons, for a derived window's own.
    QHBoxLayout* buttons = nullptr;

private:
    tarvel::platform::CheckListModel ownList_;
    tarvel::platform::CheckListModel* list_ = nullptr;
};
