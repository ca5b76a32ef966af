#pragma once

#include <limits>
#include <string>

#include "model/CL_0.h"
#include "model/CL_Vecteur.h"

// Work period of a calendar: from day JDeb of month MDeb to day JFin of month
// MFin, with the share of days and the hours per day available for work.
struct CL_Periode : CL_0 {
    int JDeb = 0;
    int MDeb = 0;
    int JFin = 0;
    int MFin = 0;
    int Duree = 0;          // days, computed by CalculDuree
    int PcentDispo = 0;     // percent of the days available
    float HpJ = 0.0f;       // working hours per day
    float JDispo = 0.0f;    // available days, computed by CalculDispo
    float HDispo = 0.0f;    // available hours, computed by CalculDispo

    // Placement of the period, written by the labour calculation; not stored.
    int AnDeb = 0;
    int AnFin = 0;
    int DebRef = 0;
    int FinRef = 0;

    CL_Periode() { initBase(); }
    // Every value of the source, as a new period: No 0, deletable, unmarked.
    CL_Periode(const CL_Periode& o)
        : CL_0(o), JDeb(o.JDeb), MDeb(o.MDeb), JFin(o.JFin), MFin(o.MFin), Duree(o.Duree),
          PcentDispo(o.PcentDispo), HpJ(o.HpJ), JDispo(o.JDispo), HDispo(o.HDispo),
          AnDeb(o.AnDeb), AnFin(o.AnFin), DebRef(o.DebRef), FinRef(o.FinRef) {
        initBase();
    }
    CL_Periode& operator=(const CL_Periode&) = default;

    // Computes Duree from the dates on the year 2001: the end falls in 2002 when
    // it lies before the start, so a period is never of negative length. False
    // when a month is missing or a date does not exist (Duree unchanged), or when
    // the length is 0, with message set to kZeroLengthMessage.
    bool CalculDuree(std::string* message = nullptr);
    // The data file's reader takes a period whose available days, Duree x
    // PcentDispo, count in int; the store refuses another.
    bool availableDaysHeld() const {
        const long long days = static_cast<long long>(Duree) * PcentDispo;
        return days >= std::numeric_limits<int>::min() && days <= std::numeric_limits<int>::max();
    }

    // JDispo and HDispo from Duree, PcentDispo and HpJ; nothing when PcentDispo is 0.
    void CalculDispo();
};

// The message shown for a period of zero days.
inline constexpr const char* kZeroLengthMessage = " La période a une duree nulle";

// Work calendar: its periods in the order entered.
struct CL_Calendrier : CL_0 {
    std::string Notes;
    CL_Vecteur<CL_Periode> V_Periode;
    float BesoinAnnuel[10] = {};  // labour need of the last farm computed; not stored
    // The period of no length (from 1) the yearly labour totals last told about, so
    // that a run of farm calculations tells it once; 0 when none. Not stored.
    int zeroLengthPeriodTold = 0;

    CL_Calendrier() { initBase(); }
    // Name, notes and a copy of every period, keeping their numbers and NoX.
    CL_Calendrier(const CL_Calendrier& o);
    CL_Calendrier& operator=(const CL_Calendrier&) = delete;
    ~CL_Calendrier() { V_Periode.purge(); }
};
