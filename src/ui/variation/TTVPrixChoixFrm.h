#pragma once

#include "forms/TTVChoixFrm.h"
#include "variation/price_trend_picker_editor.h"

class QWidget;

// The item picker of the price trend editor: the family's items by category; a
// double click puts the item into the editor's current row, "[...]" opens the
// family's dictionary manager. The window places itself and forwards.
class TTVPrixChoixFrm : public TTVChoixFrm {
    Q_OBJECT
    tarvel::ui::PriceTrendPickerEditor picker_;

public:
    explicit TTVPrixChoixFrm(QWidget* parent = nullptr);

    tarvel::ui::PriceTrendPickerEditor& picker() { return picker_; }
    // The editor's window, under whose top the picker stands.
    QWidget* Editeur = nullptr;

    void FormActivate() override;
    void TVDblClick() override { picker_.chosen(TV.Selected()); }
    // Hides a shown picker; else fills the tree for the editor and shows it.
    void toggle();
    void Cacher() { hide(); }

protected:
    void changeEvent(QEvent* event) override;
};
