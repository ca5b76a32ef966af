#pragma once

#include <QWidget>
#include <functional>

#include "farm/farm_choices.h"
#include "tree_model.h"

namespace tarvel::qt {
class TreeView;
}

// The floating tree picker: a small window kept on top of the others, holding
// one read-only tree TV that fills it. A derived picker fills the tree, and
// replaces FormActivate (run when the picker is shown or activated) and
// TVDblClick (a double click in the tree).
class TTVChoixFrm : public QWidget {
    Q_OBJECT
public:
    explicit TTVChoixFrm(QWidget* parent = nullptr);
    ~TTVChoixFrm() override;

    tarvel::platform::TreeModel TV;
    tarvel::qt::TreeView* TVView = nullptr;

    // The farm data-entry window's choice of the selected node on its grid, set
    // when it binds the picker (see farmPickerChoice): it writes the row and
    // answers what is left to do here.
    std::function<tarvel::farm::ChoiceResult()> choose;
    // Opens the manager of a nature code (TMainForm::OuvrirGestion).
    std::function<void(int nature)> OuvrirGestion;

    // An editor's hooks to its picker: hiding it, opening a family's manager.
    template <class Picker>
    void hookUp(Picker& picker) {
        picker.hidePicker = [this] { hide(); };
        picker.openManager = [this](int nature) {
            if (OuvrirGestion) OuvrirGestion(nature);
        };
    }
    // The opener's button: hides a shown picker; else shows it in front once `fill`
    // filled the tree (false: nothing to show). True when it was shown.
    bool toggleShown(const std::function<bool()>& fill);

    virtual void FormActivate() {}
    // The farm grid's choice; a "[...]" entry hides the picker and opens the
    // manager of its element kind instead.
    virtual void TVDblClick();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    // Enter in the tree picks the selected node, as a double click does.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A picker its opener leaves untitled shows the pickers' title, in the language.
    void showDefaultTitle();
    QString defaultTitle_;  // the title shown for want of the opener's
    bool justShown_ = false;
};
