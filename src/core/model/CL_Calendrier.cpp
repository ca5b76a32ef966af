#include "model/CL_Calendrier.h"

namespace {

// Days before each month in a year of 365 days.
constexpr int kDaysBefore[13] = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
constexpr int kDaysIn[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool dateExists(int day, int month) {
    return month >= 1 && month <= 12 && day >= 1 && day <= kDaysIn[month];
}

}  // namespace

bool CL_Periode::CalculDuree(std::string* message) {
    if (MFin == 0 || MDeb == 0) return false;
    // 2001 and 2002 have no 29 February.
    if (!dateExists(JDeb, MDeb) || !dateExists(JFin, MFin)) return false;
    int start = kDaysBefore[MDeb] + JDeb;
    int end = kDaysBefore[MFin] + JFin;
    if (end < start) end += 365;  // the end falls in the next year
    Duree = end - start;
    if (Duree == 0) {
        if (message) *message = kDureeNulle;
        return false;
    }
    return true;
}

void CL_Periode::CalculDispo() {
    if (PcentDispo == 0) return;
    JDispo = static_cast<float>(Duree * PcentDispo * 0.01);
    if (HpJ != 0.0f) HDispo = HpJ * JDispo;
}

CL_Calendrier::CL_Calendrier(const CL_Calendrier& o) : CL_0(o), Notes(o.Notes), V_Periode(o.V_Periode) {
    No = 0;
    Supprimable = 1;
    Flag = ' ';
    // The copied periods keep their numbers, so that they stay unique within
    // the calendar as its NoX expects.
    for (int i = 0; i < V_Periode.Nbelt; ++i)
        if (V_Periode[i] && o.V_Periode[i]) V_Periode[i]->No = o.V_Periode[i]->No;
}
