#pragma once

#include <functional>
#include <string>

#include "dict/TDefItemFrm.h"

class QGroupBox;
class QRadioButton;
struct CL_Calendrier;
struct CL_Periode;

// The periods of one work calendar, one row per period: name, start and end
// day and month, hours per day and availability, with the days and hours they
// give. Periods may be made by months or half-months; deleted periods leave the
// calendar and the activities' needs together when the calendar is stored.
class TDefCalendrierFrm : public TDefItemFrm {
    Q_OBJECT
public:
    explicit TDefCalendrierFrm(QWidget* parent = nullptr);

    CL_Calendrier* Calendrier = nullptr;
    QGroupBox* RGDef = nullptr;
    QRadioButton* RGDefItems[3] = {};  // "Par l'utilisateur", "Mois", "Quinzaine"

    // Opens the editor on a calendar (closing it first when it shows another).
    void ouvrirSurCalendrier(CL_Calendrier* calendar, const QString& caption);
    // The notes editor; the notes button stays disabled while there is none.
    std::function<void(CL_Calendrier*)> OuvrirNotes;

    void Personnaliser() override;
    void IniGrille(tarvel::platform::GridModel& grid) override;
    void VersGrille(tarvel::platform::GridModel& grid) override;
    void DeGrille(tarvel::platform::GridModel& grid) override;
    bool ControleCell(int col, int row) override;
    bool VerifItems(tarvel::platform::GridModel& grid) override;
    void AffItem(int, CL_Item*) override {}
    void LireItem(CL_Item*, int) override {}
    // Store button: checks, then asks; No or Cancel bring the calendar back.
    bool Stocker() override;
    // Closing stores without a question; bad rows keep the window open.
    bool FormCloseQuery() override;
    void FormActivate() override;

    // Generation of the periods of item 1 ("Mois") or 2 ("Quinzaine").
    void RGDefClick(int item);
    void BtSupClick() override;
    void BtBnVideToutClick();
    void BtRepBasClick() override;
    void BtRecopBasClick() override;
    void BtBnNoteClick();
    void RemonteLignes(int row);

    CL_Periode* periodOfRow(int row) const;

    void TitrerGrilles() override;

    static std::string texte(const char* key);

protected:
    // The calendar edited again after another file was read or a purge.
    bool findOwnerAgain() override;

private:
    int calendarNo_ = -1;
    std::string calendarName_;
    void showPeriod(int row, const CL_Periode& p);
    void recomputeRow(int row, CL_Periode& p);
    void copyColumnDown(int col);
    // Checks and stores the grid into the calendar, then writes the data file.
    bool checkPeriods();
    void storePeriods();
};
