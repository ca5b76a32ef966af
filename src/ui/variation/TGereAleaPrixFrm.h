#pragma once

#include <memory>

#include "forms/manager_frame.h"
#include "variation/variation_manager_editor.h"

class QGroupBox;
class QPushButton;

namespace tarvel::qt {
class TreeView;
}

// The manager of the price trends and scenarios: their tree, from which a set is
// opened in its editor, created, copied, renamed or deleted. The quantity and
// variable managers are the same window over their own trees.
class TGereAleaPrixFrm : public TManagerFrm {
    Q_OBJECT
public:
    explicit TGereAleaPrixFrm(QWidget* parent = nullptr);
    ~TGereAleaPrixFrm() override;

    tarvel::qt::TreeView* TVView = nullptr;
    QGroupBox* RGCat = nullptr;
    QPushButton *BtBnCreer = nullptr, *BtCopier = nullptr, *Btsupprimer = nullptr, *BtModifier = nullptr;

    tarvel::ui::VariationManagerEditor& editor() { return *editor_; }

    // The dashboard's "Aleas" list: the first-activation flag cleared, the window shown.
    void openFrom(const tarvel::ui::ManagerRequest& request) override;
    void FormActivate() override;
    bool FormCloseQuery() override;
    // The four commands follow the editor.
    void refreshControls() override;

protected:
    TGereAleaPrixFrm(int grandeur, const char* name, const char* captions, const char* title, int helpContext,
                     QWidget* parent);

private:
    std::unique_ptr<tarvel::ui::VariationManagerEditor> editor_;
    void build();
};

// The quantity trends and scenarios: products, charges and externalities.
class TGereAleaRdtFrm : public TGereAleaPrixFrm {
    Q_OBJECT
public:
    explicit TGereAleaRdtFrm(QWidget* parent = nullptr);
};

// The trends and scenarios of variables.
class TGereAleaVariableFrm : public TGereAleaPrixFrm {
    Q_OBJECT
public:
    explicit TGereAleaVariableFrm(QWidget* parent = nullptr);
};
