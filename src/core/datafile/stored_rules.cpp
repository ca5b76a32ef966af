#include "datafile/stored_rules.h"

#include "common/safe_format.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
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

}  // namespace tarvel::datafile
