#include "activity/need_copy.h"

#include <memory>
#include <vector>

#include "common/dialogs.h"
#include "model/CL_Atelier.h"
#include "model/CL_BesTrav.h"
#include "model/CL_Calendrier.h"
#include "common/CL_Trad.h"

namespace tarvel::activity {

const char* const kNoCalendarToCopy = "Pas de calendrier à copier";
const char* const kNoLabourNeeds = "Pas de besoins en travail";
const char* const kPeriodCountMismatch = "Incohérence dans le nombre de périodes";
const char* const kReplaceQuestion = " Il existe déjà !  Je Remplace?";
const char* const kReplaceCaption = "A REMPLACER";

namespace {

// The copy's texts, those of the labour needs of the activity editor.
std::string activityText(const char* key, const char* french) { return messageOr("AtelierFrm", key, french); }

void refuse(const std::string& text) { dialogs().message(text, "", Dialogs::Buttons::Ok, Dialogs::Icon::Warning); }

CL_BesTrav* needFor(const CL_Atelier& activity, const CL_Calendrier& calendar) {
    for (CL_BesTrav* b : activity.V_BesTrav)
        if (b && b->NoCalendrier == calendar.No) return b;
    return nullptr;
}

}  // namespace

CL_BesTrav* copyNeed(CL_Atelier& edited, const CL_Atelier& source, CL_Calendrier* calendar,
                         const std::function<void(CL_BesTrav& removed)>& replaced) {
    if (!calendar) {
        refuse(activityText("L_PasCalACopier", kNoCalendarToCopy));
        return nullptr;
    }
    const CL_BesTrav* need = needFor(source, *calendar);
    if (!need) {
        refuse(activityText("L_PasBesoins", kNoLabourNeeds));
        return nullptr;
    }
    if (need->NbPeriodeCal != calendar->V_Periode.Nbelt) {
        refuse(activityText("L_NbPeriodes", kPeriodCountMismatch));
        return nullptr;
    }
    // Made before any removal: the source may be the edited activity itself.
    auto copy = std::make_unique<CL_BesTrav>(*need);
    copy->Calendrier = calendar;
    copy->NoCalendrier = calendar->No;
    // The columns are the edited activity's phases: a perennial of another
    // species has another number of phases; the shared cells are kept.
    if (edited.NbPhase > 0 && copy->NbPhase != edited.NbPhase) {
        auto fitted = std::make_unique<CL_BesTrav>(edited.NbPhase, calendar);
        fitted->CopieMatrice(*copy);
        copy = std::move(fitted);
    }

    std::vector<CL_BesTrav*> old;
    for (CL_BesTrav* b : edited.V_BesTrav)
        if (b && b->NoCalendrier == calendar->No) old.push_back(b);
    for (CL_BesTrav* b : old) {
        if (dialogs().message(activityText("L_RemplacerQ", kReplaceQuestion), activityText("L_ARemplacer", kReplaceCaption), Dialogs::Buttons::YesNo,
                              Dialogs::Icon::Question) != Dialogs::Answer::Yes)
            return nullptr;
        if (replaced) replaced(*b);
        edited.V_BesTrav.sup(b);
    }
    CL_BesTrav* made = copy.release();
    edited.V_BesTrav.ins(made);
    return made;
}

}  // namespace tarvel::activity
