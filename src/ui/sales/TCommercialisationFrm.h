#pragma once

#include <functional>

#include "forms/TForme0Frm.h"
#include "forms/TTVChoixFrm.h"
#include "sales/sales_plan_editor.h"
#include "shell/window_link.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TForme01Frm;
class TTVChoixProduitFrm;
struct CL_Agriculteur;
struct CL_Item;

namespace tarvel::qt {
class GridView;
}

// The sales plan of stored products of a farm ("Commercialisation"): the production
// grid, the sales grid of the production year chosen and the commands, over the
// Qt-free SalesPlanEditor.
class TCommercialisationFrm : public TForme0Frm {
    Q_OBJECT
public:
    explicit TCommercialisationFrm(QWidget* parent = nullptr);
    ~TCommercialisationFrm() override;

    QLabel *LabProduit = nullptr, *LabNomProduit = nullptr, *LabAnnee = nullptr, *LabelModifie = nullptr;
    QLabel *LabQuant = nullptr, *LabVal = nullptr;
    QComboBox *CBAn = nullptr, *CBAnCopie = nullptr;
    QPushButton *BtBnProduit = nullptr, *BtBnReportDroit = nullptr, *BtBnCopier = nullptr, *BtBnCopieTout = nullptr;
    QPushButton *BtBnReste = nullptr, *BtBnVenteQ = nullptr, *BtBnVenteVal = nullptr, *BtBnStockQ = nullptr,
                *BtBnStockVal = nullptr;
    QCheckBox* ChBRepTout = nullptr;
    QGroupBox* RgSupprime = nullptr;
    QRadioButton *RgSupprime0 = nullptr, *RgSupprime1 = nullptr;
    tarvel::qt::GridView *GrilleProdView = nullptr, *GrilleCommView = nullptr;

    tarvel::ui::SalesPlanEditor& editor() { return editor_; }

    // The farm's sales plan, prepared at the next activation, shown.
    void openOn(CL_Agriculteur& farm);
    void ChoixProduit(CL_Item* product);

    void FormActivate() override;
    bool FormCloseQuery() override;
    // The picker takes its title from the "Produits" button.
    void IniCaption() override;
    bool hasUnsavedChanges() const override { return editor_.modifiedShown(); }

    void BtBnProduitClick();
    void BtBnVenteClick(bool value);
    void BtBnStockClick(bool value);
    void RgSupprimeClick(int item);

    tarvel::ui::WindowLink<TTVChoixProduitFrm> picker;
    tarvel::ui::WindowLink<TForme01Frm> outputTable;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void refresh();
    void scrollProduction();
    void showTable(tarvel::ui::SalesPlanEditor::Table kind);

    tarvel::ui::SalesPlanEditor editor_;
    bool refreshing_ = false;
};

// The products of the farm's sales plan ("Produits"): a click on a product chooses it.
class TTVChoixProduitFrm : public TTVChoixFrm {
    Q_OBJECT
public:
    explicit TTVChoixProduitFrm(QWidget* parent = nullptr);
    std::function<void(CL_Item*)> chosen;
    void TVClick();
};
