#include "selection/TSelectionCheckListFrm.h"

#include <QBoxLayout>
#include <QFrame>
#include <QPushButton>

#include "qt/help_viewer.h"
#include "qt/list_views.h"
#include "qt/widget_helpers.h"
#include "selection/selection_list_window.h"

TSelectionCheckListFrm::TSelectionCheckListFrm(QWidget* parent) : QWidget(parent), CaptionedWindow(this) {
    setWindowFlag(Qt::Tool);
    tarvel::qt::setHelpContext(this, kHelpContext);
}

void TSelectionCheckListFrm::build(tarvel::ui::CheckListEditor& editor, const char* name, const char* captions,
                                   const QString& title) {
    tarvel::ui::buildListOverButtons(*this, editor.ChLB, ChLB, "ChLB",
                                     {{&BtBnTous, "BtBnTous", "Tous"},
                                      {&BtBnAucun, "BtBnAucun", "Aucun"},
                                      {&BtBnOK, "BtBnOK", "OK"},
                                      {&BtBnPasOK, "BtBnPasOK", "Annuler"}});
    connect(BtBnPasOK, &QPushButton::clicked, this, [this] { close(); });
    resize(240, 480);
    setUpWindow(name, captions, title);
    connect(BtBnOK, &QPushButton::clicked, this, [&editor] { editor.BtBnOKClick(); });
    connect(BtBnTous, &QPushButton::clicked, this, [&editor] { editor.BtBnTousClick(); });
    connect(BtBnAucun, &QPushButton::clicked, this, [&editor] { editor.BtBnAucunClick(); });
}

TSelectionCheckListFrm::~TSelectionCheckListFrm() { dropView(); }

void TSelectionCheckListFrm::dropView() {
    delete ChLB;
    ChLB = nullptr;
}

void TSelectionCheckListFrm::display() {
    show();
    raise();
}
