#include "activity/TGereCalendrierFrm.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "activity/TDefCalendrierFrm.h"
#include "forms/editor_services.h"
#include "common/CL_Trad.h"
#include "model/CL_Calendrier.h"
#include "qt/help_viewer.h"
#include "qt/qt_text.h"

using tarvel::qt::toQString;

TGereCalendrierFrm::TGereCalendrierFrm(QWidget* parent)
    : TGereCatItemFrm(parent),
      calendars_(tarvel::ui::programEditorServices()) {
    setObjectName("GereCalendrierFrm");
    addCaptions("GereCalendrier");
    tarvel::qt::setHelpContext(this, 570);
    tarvel::qt::setHelpContext(BtBnAide, 570);
    // The calendars have no printout of their own.
    BtBnImp->hide();
    // Creating and renaming ask with this manager's own captions.
    QObject::disconnect(BtBnCreer, nullptr, this, nullptr);
    QObject::disconnect(BtModifier, nullptr, this, nullptr);
    connect(BtBnCreer, &QPushButton::clicked, this, [this] { BtBnCreerClick(); });
    connect(BtModifier, &QPushButton::clicked, this, [this] { BtModifierNomClick(); });

    calendars_.calendarsChanged = [this] {
        showDataChanged();
        fillCalendars(LB->currentRow());
    };
    calendars_.closePeriods = [this] { return closeEditor(); };
    // The list's entries name the calendars: those of one gone are never offered.
    calendars_.recordWent = [this] {
        if (Initialise != 0) refillKeepingCurrent();
    };
}

void TGereCalendrierFrm::ouvrir(const QString& title) {
    tarvel::ui::ManagerRequest r;
    r.clearInitialised = true;
    if (!title.isEmpty()) r.title = title;
    openFrom(r);
}

// The calendars are no categories of items: no item vectors to choose.
void TGereCalendrierFrm::Personnaliser() { Kind = {}; }

void TGereCalendrierFrm::fillCalendars(int selection) {
    LB->clear();
    for (CL_Calendrier* c : calendars_.calendars()) {
        auto* e = new QListWidgetItem(toQString(c->Nom), LB);
        e->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(c)));
        e->setData(kRecordIdRole, QVariant::fromValue<qulonglong>(c->Id.value()));
    }
    new QListWidgetItem("[...]", LB);
    if (selection >= 0 && selection < LB->count()) LB->setCurrentRow(selection);
}

void TGereCalendrierFrm::FormActivate() {
    if (Initialise != 0) return;
    BtBnFermClasstClick();
    showModified(false);
    OrdreModifie = false;
    IndexLB = 0;
    fillCalendars(-1);
    calendars_.choose(nullptr);
    Initialise = 1;
}

bool TGereCalendrierFrm::closeEditor() {
    TDefCalendrierFrm* editor = periodEditor.get();
    return !editor || !editor->isVisible() || editor->close();
}

void TGereCalendrierFrm::openEditor() {
    TDefCalendrierFrm* editor = periodEditor.get();
    if (editor && Calendrier()) editor->openOnCalendar(Calendrier(), windowTitle());
}

void TGereCalendrierFrm::LBClick() {
    // While ordering, a click only chooses the entry the moves act on.
    if (orderingShown()) {
        if (LB->currentRow() >= 0) IndexLB = LB->currentRow();
        return;
    }
    if (!closeEditor()) return;
    void* chosen = clickedElement();
    if (!chosen) return;
    calendars_.choose(static_cast<CL_Calendrier*>(chosen));
    openEditor();
}

bool TGereCalendrierFrm::CreerCategorie() { return calendars_.createCalendar(text("L_NouvCat")); }

void TGereCalendrierFrm::BtBnCreerClick() {
    IndexLB = LB->count();
    calendars_.createCalendar(messageOrKey("GereCalendrierFrm", "L_NouvCal"));
}

void TGereCalendrierFrm::BtModifierNomClick() {
    if (!calendars_.renameCalendar()) return;
    // The editor's label follows the new name.
    TDefCalendrierFrm* editor = periodEditor.get();
    if (editor && editor->Calendrier() == Calendrier()) editor->LabCatVar->setText(toQString(Calendrier()->Nom));
}

void TGereCalendrierFrm::BtBnCopierClick() {
    if (calendars_.copyCalendar()) openEditor();
}

void TGereCalendrierFrm::BtSupprimerClick() {
    if (calendars_.deleteCalendar()) afterRemoval();
}

void TGereCalendrierFrm::OrdreCalendriers() {
    std::vector<CL_Calendrier*> order;
    for (void* e : listedElements()) order.push_back(static_cast<CL_Calendrier*>(e));
    calendars_.orderLike(order);
    OrdreModifie = false;
}

bool TGereCalendrierFrm::FormCloseQuery() {
    // The editor stores its periods first; while it refuses, the manager stays too.
    if (!closeEditor()) return false;
    return askBeforeClosing();
}

