#pragma once

#include <functional>
#include <string>

#include "activity/calendar_editors.h"
#include "dict/TDefItemFrm.h"

class QGroupBox;
class QRadioButton;
struct CL_Calendrier;
struct CL_Periode;

// The periods of one work calendar, one row per period: name, start and end
// day and month, hours per day and availability, with the days and hours they
// give. Periods may be made by months or half-months; deleted periods leave the
// calendar and the activities' needs together when the calendar is stored. The
// window lays the grid out and forwards to the period editor.
class TDefCalendrierFrm : public TDefItemFrm {
    Q_OBJECT
    // First: the members below refer to its state.
    tarvel::ui::CalendarPeriodEditor periods_;

public:
    explicit TDefCalendrierFrm(QWidget* parent = nullptr);

    tarvel::ui::CalendarPeriodEditor& periods() { return periods_; }

    CL_Calendrier* Calendrier() const { return periods_.Calendrier(); }
    bool findOwnerAgain() override { return periods_.findOwnerAgain(); }
    QGroupBox* RGDef = nullptr;
    QRadioButton* RGDefItems[3] = {};  // "Par l'utilisateur", "Mois", "Quinzaine"

    // Opens the editor on a calendar (closing it first when it shows another).
    void openOnCalendar(CL_Calendrier* calendar, const QString& caption);
    // The notes editor; the notes button stays disabled while there is none.
    std::function<void(CL_Calendrier*)> openNotes;

    void Personnaliser() override;
    void IniGrille(tarvel::platform::GridModel& grid) override { periods_.IniGrille(grid); }
    void VersGrille(tarvel::platform::GridModel& grid) override { periods_.VersGrille(grid); }
    void DeGrille(tarvel::platform::GridModel& grid) override { periods_.DeGrille(grid); }
    bool ControleCell(int col, int row) override { return periods_.ControleCell(col, row); }
    bool VerifItems(tarvel::platform::GridModel& grid) override { return periods_.VerifItems(grid); }
    void AffItem(int, CL_Item*) override {}
    void LireItem(CL_Item*, int) override {}
    // Store button: checks, then asks; No or Cancel bring the calendar back.
    bool Stocker() override { return periods_.Stocker(); }
    // Closing stores without a question; bad rows keep the window open.
    bool FormCloseQuery() override { return periods_.closeQuery(); }
    void FormActivate() override;

    // Generation of the periods of item 1 ("Mois") or 2 ("Quinzaine").
    void RGDefClick(int item) { periods_.RGDefClick(item); }
    void BtSupClick() override { periods_.BtSupClick(); }
    void BtBnVideToutClick() { periods_.BtBnVideToutClick(); }
    void BtRepBasClick() override { periods_.BtRepBasClick(); }
    void BtRecopBasClick() override { periods_.BtRecopBasClick(); }
    void BtBnNoteClick();
    void RemonteLignes(int row) { periods_.RemonteLignes(row); }

    CL_Periode* periodOfRow(int row) const { return periods_.periodOfRow(row); }

    void titleGrids() override { periods_.titleGrids(); }

protected:
    // The calendar edited again after another file was read or a purge.
};
