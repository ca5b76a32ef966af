#pragma once

#include <QWidget>
#include <functional>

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

    // The farm data-entry window's choice on its grid, set when it binds the picker.
    std::function<void()> Choix;

    virtual void FormActivate() {}
    virtual void TVDblClick() {
        if (Choix) Choix();
    }

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    bool justShown_ = false;
};
