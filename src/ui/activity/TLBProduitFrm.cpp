#include "activity/TLBProduitFrm.h"

#include <QListWidget>
#include <QVBoxLayout>
#include <memory>

#include "forms/grid_row_editors.h"
#include "common/dialogs.h"
#include "grid_model.h"
#include "model/CL_Atelier.h"
#include "model/CL_Item.h"
#include "model/CL_SystemeUnite.h"
#include "qt/qt_text.h"
#include "qt/beside_keeper.h"
#include "common/CL_Trad.h"

using tarvel::Dialogs;
using tarvel::platform::GridModel;
using tarvel::qt::toQString;

TLBProduitFrm::TLBProduitFrm(QWidget* parent)
    : QWidget(parent, Qt::Tool), CaptionedWindow(this) {
    setUpWindow("LBProduitFrm", "LBProduit", QString::fromUtf8("Produits"), 570);
    resize(200, 240);
    auto* layout = new QVBoxLayout(this);
    LB = new QListWidget(this);
    layout->addWidget(LB);
    connect(LB, &QListWidget::itemClicked, this, [this](QListWidgetItem* e) { LBClick(LB->row(e)); });
}

// Beside the activity editor, its grid and commands in sight.
void TLBProduitFrm::FormActivate() {
    if (Bouton) tarvel::qt::keepBeside(this, Bouton->window());
}

void TLBProduitFrm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormActivate();
}

void TLBProduitFrm::Remplir(const CL_Atelier* activity) {
    LB->clear();
    if (!activity) return;
    for (CL_ItemParAtelier* line : activity->V_Produit) {
        auto* e = new QListWidgetItem(toQString(line->Item ? line->Item->Nom : std::string()), LB);
        e->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(line)));
    }
}

void TLBProduitFrm::LBClick(int entry) {
    QListWidgetItem* e = LB->item(entry);
    if (!e || !Grille) return;
    auto* product = static_cast<CL_ItemParAtelier*>(e->data(Qt::UserRole).value<void*>());
    if (!product) return;
    GridModel& g = *Grille;
    const int col = g.Col(), row = g.Row();
    if (!g.Cells(col, row).empty() &&
        tarvel::dialogs().message(messageOrKey("LBProduitFrm", "L_AChangerQ"), messageOrKey("LBProduitFrm", "L_DejaDefini"),
                                  Dialogs::Buttons::YesNo, Dialogs::Icon::Question) != Dialogs::Answer::Yes)
        return;
    CL_ItemParAtelier* line = tarvel::ui::editedRowElement<CL_ItemParAtelier>(g, row);
    line->LigneProduit = product;
    line->NoProduit = product->No;
    line->NoItem = product->No;
    const CL_Item* item = product->Item;
    g.setCell(2, row, item ? item->Nom : std::string());
    g.setCell(3, row, item && item->Systeme ? item->Systeme->UUt : std::string());
}
