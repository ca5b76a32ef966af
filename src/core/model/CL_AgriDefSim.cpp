/*
 * Sets up, copies and links a farm's simulation definition. setLinksFromPositions works the links
 * out from the stored positions, and marquerUtilises marks what they point to, so the links must
 * be set first. The loops over the kinds go through the header's four tables of member pointers,
 * where one index must name the same kind in each.
 */
#include "model/CL_AgriDefSim.h"

#include <algorithm>
#include <ctime>

#include "model/CL_Tendance.h"

namespace {

int currentCalendarYear() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900: 121 gives 2021.
    return local.tm_year + 1900;
}

CL_Tendance* elementAtPosition(const CL_Vecteur<CL_Tendance>* vector, int position) {
    // Positions 0 and -1 both end here as no link; position 1 is element 0.
    if (!vector || position < 1 || position > vector->Nbelt) return nullptr;
    return (*vector)[position - 1];
}

}  // namespace

CL_AgriDefSim::CL_AgriDefSim() : An_0(currentCalendarYear()) {}

// Trend links are copied too: a copied farm must compute with the same trends before and
// after the data file is reloaded.
CL_AgriDefSim::CL_AgriDefSim(const CL_AgriDefSim& other) : CL_0() { takeSettingsOf(other); }

void CL_AgriDefSim::takeSettingsOf(const CL_AgriDefSim& other) {
    An_0 = other.An_0;
    NbAnSim = other.NbAnSim;
    MDeb = other.MDeb;
    AnCalage = other.AnCalage;
    TypeAlea = other.TypeAlea;
    for (int k = 0; k < NbKinds; ++k) {
        this->*TrendPositionFields[k] = other.*TrendPositionFields[k];
        this->*ScenarioPositionFields[k] = other.*ScenarioPositionFields[k];
        this->*TrendLinkFields[k] = other.*TrendLinkFields[k];
        this->*ScenarioLinkFields[k] = other.*ScenarioLinkFields[k];
    }
    std::copy(other.Chaine, other.Chaine + sizeof Chaine, Chaine);
    // Forces a terminator into the last of the 11 bytes, whatever `other` held there.
    Chaine[sizeof Chaine - 1] = '\0';
}

void CL_AgriDefSim::marquerUtilises() const {
    for (int k = 0; k < NbKinds; ++k) {
        // Const covers the definition alone: the linked elements do change, and nothing here sets
        // their mark back to 1.
        if (CL_Tendance* t = this->*TrendLinkFields[k]) t->Supprimable = 0;
        if (CL_Tendance* s = this->*ScenarioLinkFields[k]) s->Supprimable = 0;
    }
}

void CL_AgriDefSim::setLinksFromPositions(const CL_Vecteur<CL_Tendance>* const trends[NbKinds],
                                          const CL_Vecteur<CL_Tendance>* const scenarios[NbKinds]) {
    for (int k = 0; k < NbKinds; ++k) {
        this->*TrendLinkFields[k] = elementAtPosition(trends[k], this->*TrendPositionFields[k]);
        this->*ScenarioLinkFields[k] =
            elementAtPosition(scenarios[k], this->*ScenarioPositionFields[k]);
    }
}
