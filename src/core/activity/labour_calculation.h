#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/CL_Vecteur.h"
#include "output/output_table.h"

struct CL_Agriculteur;
struct CL_Atelier;
struct CL_Calendrier;
struct CL_Periode;

namespace tarvel {
class Dialogs;
}

// A stretch of days between two consecutive period bounds of a calendar, with
// the periods that cover it and the share of each period it takes.
struct CL_SousPeriode {
    int Debut = 0;  // days from the reference date
    int Fin = 0;    // greater than Debut
    int XDeb = 0;   // slot on the labour graph, in the graph's logical units
    int XFin = 0;
    std::vector<CL_Periode*> Periodes;  // covering periods, in calendar order; not owned
    std::vector<float> Fractions;       // this stretch's length / the covering period's length
    std::vector<int> Rows;              // each covering period's row in the need matrices
    int NbPeriode = 0;

    // Room for every period of the calendar.
    CL_SousPeriode(int debut, int fin, const CL_Calendrier& calendrier);
};

// The labour need of one farm line in the computed year, per sub-period.
struct CL_BesTravAtelier {
    CL_Atelier* Atelier = nullptr;  // not owned
    std::vector<float> Besoin;      // hours, one per sub-period

    CL_BesTravAtelier(CL_Atelier* atelier, int nbSousPeriodes);
};

namespace tarvel::activity {

// The labour of one farm for one work calendar and one simulated year: the
// periods laid on the year 2001, the sub-periods cut at every period bound, the
// needs of the farm's lines spread over them, and the workers needed. The
// labour window holds one and forwards its operations to it.
class LabourCalculation {
public:
    CL_Agriculteur* Agri = nullptr;        // not owned
    CL_Calendrier* Calendrier = nullptr;   // not owned
    int DateRef = 0;                       // start of the first period: days from 1 January 2001
    std::vector<int> Bornes;               // ascending, each value once
    int NbBornes = 0;
    std::vector<std::unique_ptr<CL_SousPeriode>> LesSousPeriodes;
    std::vector<std::unique_ptr<CL_BesTravAtelier>> LesBesAtelier;
    std::vector<float> TotBesoin;          // one per sub-period
    std::vector<float> HDispo;
    std::vector<float> Travailleurs;
    int MaxTravailleurs = 0;
    // Whether a period of no length shows its message (the yearly totals of a
    // farm calculation tell it themselves, once).
    bool showMessages = true;
    // Position (from 1) of the period of no length that stopped the last placement; 0 if none.
    int zeroLengthPeriod = 0;

    // The data checks before a computation: lines whose activity has no need or an
    // all-zero need for the calendar go to the error log, then a Yes/No question.
    bool VerifDonnees();
    // Places the periods of Calendrier, then the bounds and sub-periods. A period
    // of no length shows its message (when showMessages) and leaves no bound and
    // no sub-period; answers false then, and the computation stops there.
    bool PreparerSousPeriodes();
    // Lays the periods on 2001 (AnDeb, AnFin, DebRef, FinRef, DateRef); false at
    // a period of no length, after its message.
    bool PlacerPeriodes();
    // Needs of every farm line of Agri for year index 0 to 9, then CalculTotaux.
    void CalculBesoins(int annee);
    void CalculTotaux();
    // The ten yearly totals of every calendar given for Agri (BesoinAnnuel and Flag);
    // this object's own state is left as it was. A calendar that cannot be placed keeps
    // Flag 'N' and zero totals.
    void TotalBesoins(CL_Vecteur<CL_Calendrier>& calendars);

    // Day and month of the date `offset` days after DateRef.
    void JourMois(int offset, int& jour, int& mois) const;

    // The table of the "Valeurs" button for the computed year.
    tarvel::output::LabourNeeds valeurs(int annee, int nbTravailleurs) const;

    // Forgets the computation (bounds, sub-periods, needs, totals).
    void clear();
};

// The yearly labour totals of every calendar given for a farm just computed; a calendar
// with a period of no length says so once through the dialogs given.
void totalBesoins(CL_Vecteur<CL_Calendrier>& calendars, CL_Agriculteur& farm, Dialogs& dialogs);

}  // namespace tarvel::activity
