#pragma once

#include <string>

#include "forms/TForme00Frm.h"
#include "variation/price_trend_editor.h"
#include "variation/trend_window.h"

struct CL_Tendance;

// The price trend and scenario editor: one set's item lines and their ten
// values in a grid, with the percent/value and precision switches, the copies,
// the extension, deletions, the item picker, notes and workbook buttons. It lays
// out the widgets over the editor and forwards; the managers open it (openOn).
class TAleaPrixFrm : public tarvel::ui::TrendWindowOf<TForme00Frm, tarvel::ui::PriceTrendEditor> {
    Q_OBJECT
public:
    explicit TAleaPrixFrm(QWidget* parent = nullptr);

    QPushButton* BtBnClasseur = nullptr;

    // Opens the editor on a set: family 0 products, 1 charges, 21 externalities;
    // kind 1 trend, 5 scenario; the family's name heads the item column.
    void openOn(CL_Tendance& set, int family, int kind, const std::string& familyText);
    void refresh() override;

    void titleGrids() override { titleGrid(); }
    void IniCaption() override;

protected:
    // The window caption of the set's family and kind.
    virtual std::string kindCaption() const;

private:
    void run(void (tarvel::ui::PriceTrendEditor::*handler)());
    void refreshFamilyButton();
};
