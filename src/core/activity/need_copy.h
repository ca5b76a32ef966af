#pragma once

#include <functional>

struct CL_Atelier;
struct CL_BesTrav;
struct CL_Calendrier;

namespace tarvel::activity {

// The refusals and the question of a need copy (Windows-1252).
extern const char* const kNoCalendarToCopy;     // "Pas de calendrier à copier"
extern const char* const kNoLabourNeeds;        // "Pas de besoins en travail"
extern const char* const kPeriodCountMismatch;  // "Incohérence dans le nombre de périodes"
extern const char* const kReplaceQuestion;      // " Il existe déjà !  Je Remplace?"
extern const char* const kReplaceCaption;       // "A REMPLACER"

// Copies into `edited` the labour need that `source` has for `calendar`, after
// the checks: a calendar is chosen, the source has a need for it, and that need
// was made for the calendar's current number of periods. Each need `edited`
// already has for the calendar is replaced only when the user says Yes (No
// stops there); `replaced` runs for each need about to go, while it is still in
// the vector, just before it is removed and deleted. The copy is appended to edited.V_BesTrav, shaped to
// the edited activity's number of phases. Returns the copy, or null when
// nothing was copied. Messages go through tarvel::dialogs().
CL_BesTrav* copyNeed(CL_Atelier& edited, const CL_Atelier& source, CL_Calendrier* calendar,
                         const std::function<void(CL_BesTrav& removed)>& replaced = {});

}  // namespace tarvel::activity
