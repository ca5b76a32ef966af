#include "shell/program_state.h"

#include <chrono>
#include <memory>

#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Elt.h"
#include "model/DataSet.h"

char FicOuvert = 0;
int AnCourant = 0;
CL_Elt* EltLigne = nullptr;
CL_Elt* EltBlanc = nullptr;
CL_Elt* EltTitre = nullptr;

namespace tarvel::shell {

namespace {

// Owners of the layout lines for the whole run.
std::unique_ptr<CL_Elt> ruleLine, blankLine, titleLine;

}  // namespace

void makeProgramObjects() {
    if (!ruleLine) {
        ruleLine.reset(CL_Elt::forLayout(103));
        blankLine.reset(CL_Elt::forLayout(104));
        titleLine.reset(CL_Elt::forLayout(105));
        EltLigne = ruleLine.get();
        EltBlanc = blankLine.get();
        EltTitre = titleLine.get();
    }
    const auto today = std::chrono::year_month_day(
        std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now()));
    AnCourant = static_cast<int>(today.year());
}

int longestSimulationLength(const DataSet& data) {
    int longest = 10;
    for (const CL_Agriculteur* f : data.V_Agriculteur)
        if (f->DefSim && f->DefSim->NbAnSim > longest) longest = f->DefSim->NbAnSim;
    return longest;
}

}  // namespace tarvel::shell
