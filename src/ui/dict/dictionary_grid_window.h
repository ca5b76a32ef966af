#pragma once

#include <QHBoxLayout>
#include <QPushButton>
#include <functional>
#include <utility>

#include "forms/named_grid_frame.h"
#include "forms/editor_services.h"
#include "forms/workbook_button.h"
#include "qt/widget_helpers.h"
#include "shell/DashboardWindow.h"

namespace tarvel::ui {

// A dictionary window of one grid over its editor (unit systems, VAT rates),
// opened from the dashboard. Above the grid: the row deletion, the clean-up of
// unused elements and the notes (enabled once the notes editor is given).
template <class Editor>
class DictionaryGridWindow : public TNamedGridFrm, public Editor, public DashboardWindow {
public:
    QPushButton* BtSup = nullptr;
    QPushButton* BtBnVideTout = nullptr;
    QPushButton* BtBnNotes = nullptr;

    // The notes editor opened on this dictionary's notes.
    void setNotesOpener(std::function<void()> open) {
        openNotes_ = std::move(open);
        if (BtBnNotes) BtBnNotes->setEnabled(static_cast<bool>(openNotes_));
    }

    void TexteChaine(CL_Trad& trad) override {
        TForme00Frm::TexteChaine(trad);
        this->loadMessages(trad);
    }
    void titleGrids() override { this->titleGrid(); }

    QWidget* window() override { return this; }
    void openFrom(const ManagerRequest&) override {
        show();
        raise();
        activateWindow();
        FormActivate();
    }

protected:
    DictionaryGridWindow(QWidget* parent, const char* name, const char* captions, const char* title, int helpContext)
        : TNamedGridFrm(parent, name, captions, title, helpContext), Editor(Grille0, programEditorServices()) {}

    // The three buttons, at the end of the panel above the grid; the workbook
    // commands below it.
    void addDictionaryButtons() {
        QHBoxLayout* top = topRow();
        BtSup = qt::addButton(PanHaut, top, "BtSup", QString::fromUtf8("Supprimer Ligne"));
        BtBnVideTout = qt::addButton(PanHaut, top, "BtBnVideTout", QString::fromUtf8("Supprime les éléments inutilisés"));
        BtBnNotes = qt::addButton(PanHaut, top, "BtBnNotes", QString::fromUtf8("Notes"));
        BtBnNotes->setEnabled(false);
        connect(BtSup, &QPushButton::clicked, this, [this] { this->BtSupClick(); });
        connect(BtBnVideTout, &QPushButton::clicked, this, [this] { this->BtBnVideToutClick(); });
        connect(BtBnNotes, &QPushButton::clicked, this, [this] {
            if (openNotes_) openNotes_();
        });
        addWorkbookMenuButton(*this, [] {});
        this->addCaptions("Classeur");
    }

private:
    std::function<void()> openNotes_;
};

}  // namespace tarvel::ui
