#include "datafile/stored_rules.h"

#include "common/safe_format.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_BesTrav.h"
#include "model/CL_Calendrier.h"
#include "model/DataSet.h"
#include "model/read_texts.h"
#include "model/simulated_years.h"

namespace tarvel::datafile {

std::string firstYearRefusal(const CL_Agriculteur& farm) {
    const int year = farm.firstYear();
    if (model::firstYearHeld(year)) return {};
    return io::readText(io::read_text::kFirstYear,
                        {shell::integerArg(year), shell::textArg(farm.Nom), shell::integerArg(model::kFirstSimulatedYear),
                         shell::integerArg(model::kLastSimulatedYear)});
}

std::string storeRefusal(const DataSet& data) {
    for (const CL_Agriculteur* farm : data.V_Agriculteur)
        if (farm)
            if (std::string why = firstYearRefusal(*farm); !why.empty()) return why;
    for (const CL_Calendrier* calendar : data.V_Calendrier) {
        if (!calendar) continue;
        for (const CL_Periode* period : calendar->V_Periode) {
            if (!period) continue;
            // The reader works the length out again from the dates, as here.
            CL_Periode read(*period);
            read.Duree = 0;
            read.CalculDuree();
            if (!read.availableDaysHeld())
                return io::readText(io::read_text::kStoreAvailableShare,
                                    {shell::integerArg(period->PcentDispo), shell::textArg(period->Nom),
                                     shell::textArg(calendar->Nom)});
        }
    }
    for (const CL_Vecteur<CL_Atelier>* activities : {&data.V_Culture, &data.V_Animaux, &data.V_Perenne, &data.V_Vivrier})
        for (const CL_Atelier* activity : *activities) {
            if (!activity) continue;
            for (const CL_BesTrav* need : activity->V_BesTrav)
                if (need && need->Besoins && !CL_Matrice::rowsHeld(need->Besoins->NbLigne))
                    return io::readText(io::read_text::kStoreNeeds,
                                        {shell::integerArg(need->Besoins->NbLigne), shell::textArg(activity->Nom)});
        }
    return {};
}

}  // namespace tarvel::datafile
