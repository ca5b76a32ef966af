#include "exchange/TGereProcedureFrm.h"

#include <QBoxLayout>
#include <QFrame>
#include <QGroupBox>
#include <QPushButton>

#include "qt/help_viewer.h"
#include "shell/help_book.h"
#include "qt/qt_text.h"

TGereProcedureFrm::TGereProcedureFrm(QWidget* parent)
    : TGereAtelierFrm(programManager<tarvel::ui::ProcedureManagerEditor>(), parent) {
    setUpWindow("GereProcedureFrm", "GereProcedure", QString::fromUtf8("Procédures"));
    GBAtelier->setTitle(QString::fromUtf8("Procédures"));
    tarvel::qt::setHelpContext(this, tarvel::shell::kProceduresHelpContext);
    // Procedure categories have nothing to clean, and a category copy has no meaning for them.
    BtCatNettoyer->hide();
    BtCatCopier->hide();
    BtBnLesProcedures = new QPushButton(QString::fromUtf8("Les Procedures"), GBAtelier->parentWidget());
    BtBnLesProcedures->setObjectName("BtBnLesProcedures");
    if (auto* box = qobject_cast<QBoxLayout*>(GBAtelier->parentWidget()->layout()))
        box->insertWidget(box->indexOf(GBAtelier) + 1, BtBnLesProcedures);
    connect(BtBnLesProcedures, &QPushButton::clicked, this, [this] { BtBnLesProceduresClick(); });
}

void TGereProcedureFrm::FormActivate() {
    if (Initialise) return;
    tarvel::ui::ProcedureManagerEditor& editor = procedures();
    showModified(false);
    if (!editor.openCatalogue()) {
        // Nothing read: the tree stays empty until the next activation.
        Tree.Clear();
        return;
    }
    TGereAtelierFrm::FormActivate();
    editor.PrepareDico();
    if (editor.refillElementTrees) editor.refillElementTrees();
}

void TGereProcedureFrm::BtBnLesProceduresClick() {
    if (!procedures().forgetCatalogueFile()) return;
    Initialise = false;
    FormActivate();
}

bool TGereProcedureFrm::FormCloseQuery() {
    if (!procedures().closeQuery()) return false;
    if (closeCompanions) closeCompanions();
    return true;
}
