#pragma once

#include <string>

#include "activity/calendar_editors.h"
#include "dict/TGereCatItemFrm.h"
#include "shell/window_link.h"

struct CL_Calendrier;
class TDefCalendrierFrm;

// The work calendars in a list, with the commands on a calendar as a whole:
// create, rename, copy with its periods, delete, order, over the calendar editor;
// a click opens the period editor on the calendar.
class TGereCalendrierFrm : public TGereCatItemFrm {
    Q_OBJECT
    // First: the members below refer to its state.
    tarvel::ui::CalendarManagerEditor calendars_;

public:
    explicit TGereCalendrierFrm(QWidget* parent = nullptr);

    tarvel::ui::CalendarManagerEditor& calendars() { return calendars_; }

    // The calendar chosen in the list; null when none. The data set owns it.
    CL_Calendrier* Calendrier() const { return calendars_.Calendrier(); }
    // The period editor it opens.
    tarvel::ui::WindowLink<TDefCalendrierFrm> periodEditor;

    // Opens the manager as the dashboard does (the activity editor's "[...]").
    void ouvrir(const QString& title = QString());

    void Personnaliser() override;
    bool CreerCategorie() override;
    bool StockerCategorie(const std::string& name, int mode) override { return calendars_.StockerCategorie(name, mode); }
    void OrdreDepuisLB() override { OrdreCalendriers(); }
    virtual void OrdreCalendriers();

    void FormActivate() override;
    bool FormCloseQuery() override;
    void LBClick() override;
    void BtBnCreerClick();
    void BtModifierNomClick();
    void BtBnCopierClick() override;
    void BtSupprimerClick() override;

private:
    void fillCalendars(int selection);
    void refillList(int selection) override { fillCalendars(selection); }
    void openEditor();
    // The period editor stores its edits first: false while it refuses to close.
    bool closeEditor();
};
