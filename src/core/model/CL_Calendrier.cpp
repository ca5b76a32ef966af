#include "model/CL_Calendrier.h"

#include "common/year_days.h"

namespace {

using tarvel::days::kBeforeMonth;

bool dateExists(int day, int month) {
    return month >= 1 && month <= 12 && day >= 1 && day <= tarvel::days::kInMonth[month];
}

}  // namespace

bool CL_Periode::CalculDuree(std::string* message) {
    if (MFin == 0 || MDeb == 0) return false;
    // 2001 and 2002 have no 29 February.
    if (!dateExists(JDeb, MDeb) || !dateExists(JFin, MFin)) return false;
    int start = kBeforeMonth[MDeb] + JDeb;
    int end = kBeforeMonth[MFin] + JFin;
    if (end < start) end += tarvel::days::kInYear;  // the end falls in the next year
    Duree = end - start;
    if (Duree == 0) {
        if (message) *message = kZeroLengthMessage;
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
    initBase();
    // The copied periods keep their numbers, so that they stay unique within
    // the calendar as its NoX expects.
    for (int i = 0; i < V_Periode.Nbelt; ++i)
        if (V_Periode[i] && o.V_Periode[i]) V_Periode[i]->No = o.V_Periode[i]->No;
}
