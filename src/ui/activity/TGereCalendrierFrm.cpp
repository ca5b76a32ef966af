#include "activity/TGereCalendrierFrm.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "activity/TDefCalendrierFrm.h"
#include "activity/calendar_rules.h"
#include "common/dialogs.h"
#include "common/text.h"
#include "dict/vector_order.h"
#include "model/CL_Calendrier.h"
#include "datafile/CL_ES.h"
#include "model/DataSet.h"
#include "qt/help_viewer.h"
#include "qt/qt_text.h"
#include "common/CL_Trad.h"
#include "common/safe_format.h"

using tarvel::Dialogs;
using tarvel::activity::CalendarNameMode;
using tarvel::activity::CalendarNameResult;
using tarvel::qt::toQString;

namespace {

// A message text of the category managers, whose texts this manager shares.
std::string fixe(const char* key) { return TGereCatItemFrm::texte(key); }

}  // namespace

TGereCalendrierFrm::TGereCalendrierFrm(QWidget* parent) : TGereCatItemFrm(parent) {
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
}

void TGereCalendrierFrm::ouvrir(const QString& title) {
    tarvel::ui::ManagerRequest r;
    r.clearInitialised = true;
    if (!title.isEmpty()) r.title = title;
    openFrom(r);
}

// The calendars are no categories of items: no item vectors to choose.
void TGereCalendrierFrm::Personnaliser() { Kind = {}; }

void TGereCalendrierFrm::remplirCalendriers(int selection) {
    LB->clear();
    for (CL_Calendrier* c : V_Calendrier) {
        auto* e = new QListWidgetItem(toQString(c->Nom), LB);
        e->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(c)));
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
    remplirCalendriers(-1);
    Calendrier = nullptr;
    Initialise = 1;
}

bool TGereCalendrierFrm::fermerEditeur() {
    TDefCalendrierFrm* editor = periodEditor.get();
    return !editor || !editor->isVisible() || editor->close();
}

void TGereCalendrierFrm::ouvrirEditeur() {
    TDefCalendrierFrm* editor = periodEditor.get();
    if (editor && Calendrier) editor->ouvrirSurCalendrier(Calendrier, windowTitle());
}

void TGereCalendrierFrm::LBClick() {
    // While ordering, a click only chooses the entry the moves act on.
    if (orderingShown()) {
        if (LB->currentRow() >= 0) IndexLB = LB->currentRow();
        return;
    }
    if (!fermerEditeur()) return;
    void* chosen = clickedElement();
    if (!chosen) return;
    Calendrier = static_cast<CL_Calendrier*>(chosen);
    ouvrirEditeur();
}

bool TGereCalendrierFrm::StockerCategorie(const std::string& name, int mode) {
    switch (tarvel::activity::storeCalendarName(V_Calendrier, Calendrier, name, static_cast<CalendarNameMode>(mode))) {
        case CalendarNameResult::Empty:
            tarvel::dialogs().message(fixe("L_PasNom"), "", Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
            return false;
        case CalendarNameResult::AlreadyGiven:
            tarvel::dialogs().message(fixe("L_Existe"), fixe("L_Erreur"), Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
            return false;
        case CalendarNameResult::NoneChosen: return false;
        case CalendarNameResult::Done: break;
    }
    showModified(true);
    remplirCalendriers(LB->currentRow());
    return true;
}

void TGereCalendrierFrm::BtBnCreerClick() {
    IndexLB = LB->count();
    std::string name;
    if (!ES || !ES->SaisirNom(messageOrKey("GereCalendrierFrm", "L_NouvCal"), "", name)) return;
    name = tarvel::text::trimmed(name);
    if (name.empty()) return;
    StockerCategorie(name, static_cast<int>(CalendarNameMode::New));
}

void TGereCalendrierFrm::BtModifierNomClick() {
    if (!Calendrier) {
        tarvel::dialogs().message(fixe("L_PasSel"), fixe("L_Impo"), Dialogs::Buttons::Ok,
                                  Dialogs::Icon::Error);
        return;
    }
    std::string name = Calendrier->Nom;
    if (!ES || !ES->SaisirNom(fixe("L_ModifNom"), Calendrier->Nom, name)) return;
    if (name != Calendrier->Nom) {
        StockerCategorie(name, static_cast<int>(CalendarNameMode::Rename));
        // The editor's label follows the new name.
        TDefCalendrierFrm* editor = periodEditor.get();
        if (editor && editor->Calendrier == Calendrier) editor->LabCatVar->setText(toQString(Calendrier->Nom));
    }
}

void TGereCalendrierFrm::BtBnCopierClick() {
    if (!Calendrier) {
        tarvel::dialogs().message(fixe("L_RienACop"), fixe("L_Prob"), Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
        return;
    }
    // The copy takes the periods as stored: edits still in the editor go first.
    if (!fermerEditeur()) return;
    std::string name = Calendrier->Nom;
    if (!ES || !ES->SaisirNom(messageOrKey("GereCatItem", "L_CopieDe") + Calendrier->Nom, "", name)) return;
    StockerCategorie(name, static_cast<int>(CalendarNameMode::Copy));
    ouvrirEditeur();
}

void TGereCalendrierFrm::BtSupprimerClick() {
    if (!Calendrier) return;
    const std::vector<CL_Vecteur<CL_Atelier>*> activities = {&V_Culture, &V_Animaux, &V_Perenne, &V_Vivrier};
    if (!Calendrier->Supprimable || tarvel::activity::calendarInUse(*Calendrier, activities)) {
        tarvel::dialogs().message(messageOrKey("GereCalendrierFrm", "L_CalUtil"), fixe("L_Impo"), Dialogs::Buttons::Ok,
                                  Dialogs::Icon::Error);
        return;
    }
    const std::string q = tarvel::shell::formatTableText(fixe("L_JSup"),
                                                         {tarvel::shell::textArg(Calendrier->Nom)});
    if (tarvel::dialogs().message(q, fixe("L_Sup"), Dialogs::Buttons::YesNo, Dialogs::Icon::Warning) !=
        Dialogs::Answer::Yes)
        return;
    // The editor must not keep showing a calendar that no longer exists.
    TDefCalendrierFrm* editor = periodEditor.get();
    if (editor && editor->Calendrier == Calendrier) {
        editor->hide();
        editor->Calendrier = nullptr;
    }
    V_Calendrier.sup(Calendrier);
    Calendrier = nullptr;
    afterRemoval();
}

void TGereCalendrierFrm::OrdreCalendriers() {
    std::vector<CL_Calendrier*> order;
    for (void* e : listedElements()) order.push_back(static_cast<CL_Calendrier*>(e));
    tarvel::dict::reorderLike(V_Calendrier, order);
    OrdreModifie = false;
}

bool TGereCalendrierFrm::FormCloseQuery() {
    // The editor stores its periods first; while it refuses, the manager stays too.
    if (!fermerEditeur()) return false;
    return askBeforeClosing();
}

