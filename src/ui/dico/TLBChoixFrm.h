#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "dico/dictionary_pick_editor.h"
#include "farm/farm_choices.h"
#include "list_model.h"
#include "shell/captioned_window.h"

namespace tarvel::qt {
class ListBoxView;
}

// The list picker of the farm data-entry window: externality items (sections 9
// and 10) or VAT rates (sections 17 and 18); a click writes the entry into the
// current row of the data-entry grid.
class TLBChoixFrm : public QWidget, public tarvel::ui::CaptionedWindow {
    Q_OBJECT
public:
    // What the data-entry window offers the picker; it fills this when the picker is made.
    struct DataEntry {
        tarvel::ui::FormulaText memo;
        tarvel::ui::SwitchOff notModifiable;  // "RGModifiable" on "Non"
        std::function<int()> gridTop;         // screen top of the grid
        std::function<void(int nature)> openManager;  // TMainForm::OuvrirGestion
        std::function<void()> openVatManager;         // TMainForm::BtTVAClick
        std::function<void()> focusGrid;
        std::function<void()> showModified;  // "Modifié !" of the window
        // The clicked entry written into the current row of the grid's section
        // (tarvel::farm::chooseFromList); it answers what is left to do here.
        std::function<tarvel::farm::ChoiceResult(const tarvel::farm::ListEntry&)> choose;
    };
    DataEntry AgriSaisie;

    explicit TLBChoixFrm(QWidget* parent = nullptr);
    ~TLBChoixFrm() override;

    tarvel::platform::ListModel LB;
    tarvel::qt::ListBoxView* LBView = nullptr;

    virtual void FormActivate();
    virtual void LBClick();
    void FormHelp();

protected:
    void showEvent(QShowEvent* event) override;
};

// The formula keyword list: a click inserts the keyword into the formula of the
// editor that opened it ("AgriSaisie" or "Indicateur").
class TLBChoixMCFrm : public TLBChoixFrm {
    Q_OBJECT
public:
    // The indicator editor's text, given by that editor when it shows the list.
    tarvel::ui::FormulaText Indicateur;

    explicit TLBChoixMCFrm(QWidget* parent = nullptr);

    std::string Appelant;

    void FormActivate() override;
    void LBClick() override;
    void TexteChaine(CL_Trad& trad) override;
    // The keyword entries in the language of the letter.
    void applyLanguage(char langue);
};

// The keyword list of the indicator and rule editors: 19 fixed entries.
class TLBChoixMCIndFrm : public TLBChoixMCFrm {
    Q_OBJECT
public:
    // The editor the list serves, given by the editor that shows it: bound again at
    // every opening.
    struct Editor {
        tarvel::ui::FormulaText text;
        tarvel::ui::SwitchOff notModifiable;
    };
    Editor Cible;

    explicit TLBChoixMCIndFrm(QWidget* parent = nullptr);

    tarvel::ui::FormulaText EditeurCible;
    tarvel::ui::SwitchOff RGModif;

    void FormActivate() override;
    void LBClick() override;
    void TexteChaine(CL_Trad&) override {}
};
