#include "selection/TLBToutAgriFrm.h"

#include <QPushButton>

#include "forms/editor_services.h"

TLBToutAgriFrm::TLBToutAgriFrm(QWidget* parent)
    : TSelectionCheckListFrm(parent), editor_(tarvel::ui::programEditorServices()) {
    build(editor_.ChLB);
    setObjectName("LBToutAgriFrm");
    addCaptions("LBToutAgri");
    setWindowTitle(QStringLiteral("Les Agriculteurs"));
    connect(BtBnOK, &QPushButton::clicked, this, [this] { editor_.BtBnOKClick(); });
    connect(BtBnTous, &QPushButton::clicked, this, [this] { editor_.BtBnTousClick(); });
    connect(BtBnAucun, &QPushButton::clicked, this, [this] { editor_.BtBnAucunClick(); });
}
