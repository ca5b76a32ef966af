#include "montecarlo/mcarlo_layout.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "forms/TForme0Frm.h"
#include "qt/grid_view.h"
#include "qt/widget_helpers.h"

using tarvel::qt::makeNamed;

McarloTableLayout layOutMcarloTable(TForme0Frm& window, tarvel::platform::GridModel& grid, const char* titleName) {
    McarloTableLayout parts;
    auto* layout = static_cast<QVBoxLayout*>(window.layout());
    auto* top = makeNamed<QFrame>("PanHaut", &window);
    auto* topRows = new QVBoxLayout(top);
    topRows->setContentsMargins(0, 0, 0, 0);
    auto* farmRow = new QHBoxLayout;
    parts.farmCaption = makeNamed<QLabel>("LabAgriculteur", QString::fromUtf8("Agriculteur ;"), top);
    parts.farmName = makeNamed<QLabel>("LabAgri", top);
    farmRow->addWidget(parts.farmCaption);
    farmRow->addWidget(parts.farmName, 1);
    topRows->addLayout(farmRow);
    parts.title = makeNamed<QLabel>(titleName, top);
    QFont f = parts.title->font();
    f.setBold(true);
    f.setPixelSize(14);
    parts.title->setFont(f);
    topRows->addWidget(parts.title);
    layout->insertWidget(0, top);
    parts.grid = new tarvel::qt::GridView(grid, &window);
    parts.grid->setObjectName("Grille0");
    parts.grid->tableModel()->ValuesRightAligned = true;
    layout->insertWidget(1, parts.grid, 1);
    // The grid takes the height the base's stretch kept for the window's content.
    if (QLayoutItem* stretch = layout->takeAt(2)) delete stretch;

    auto* bottom = static_cast<QHBoxLayout*>(window.Panell->layout());
    parts.buttons = new QHBoxLayout;
    bottom->insertLayout(0, parts.buttons);
    return parts;
}

QPushButton* addMcarloButton(QWidget* parent, QHBoxLayout* row, const char* name, const char* caption) {
    auto* b = makeNamed<QPushButton>(name, QString::fromUtf8(caption), parent);
    row->addWidget(b);
    return b;
}
