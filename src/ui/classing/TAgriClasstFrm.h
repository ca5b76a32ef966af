#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "classing/classification_sort_editor.h"
#include "shell/captioned_window.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace tarvel::qt {
class GridView;
class ListBoxView;
}  // namespace tarvel::qt

// "Classement des agriculteurs": the classification keys of the program (ticked or
// not, in order of significance) and the order of the values of the ticked ones;
// OK sorts the farms by them. Over ClassificationSortEditor.
class TAgriClasstFrm : public QWidget, public tarvel::ui::CaptionedWindow, public tarvel::ui::ClassificationSortEditor {
    Q_OBJECT
public:
    explicit TAgriClasstFrm(QWidget* parent = nullptr);
    ~TAgriClasstFrm() override;

    // None of its own: the help launcher opens the program's first page.
    static constexpr int kHelpContext = 0;

    QGroupBox* GBCleDeClassif = nullptr;
    tarvel::qt::ListBoxView* ChLBCatTypeZoneView = nullptr;
    QPushButton *BtClHautLB = nullptr, *BtClBasLB = nullptr;
    QGroupBox* GBOrdreTri = nullptr;
    tarvel::qt::GridView* LaGrilleView = nullptr;
    QPushButton *BtBnClHautLaGrille = nullptr, *BtBnClBasLaGrille = nullptr;
    QLabel* LabelModifie = nullptr;
    QPushButton *BtOK = nullptr, *BtIgnore = nullptr;

    // Shown for the farm list ("GereAgri") or the selection by classification ("TriAgri").
    void openFrom(const std::string& vientDe);

    void FormActivate();
    void BtOKClick();
    void BtIgnoreClick() { close(); }

protected:
    bool event(QEvent* e) override;
};
