#include <algorithm>
#include <climits>
#include <set>

#include "common/dialogs.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "datafile/CL_ES.h"
#include "model/CL_Tendance.h"
#include "model/DataSet.h"
#include "model/read_texts.h"

namespace {


// The next number a vector gives after `highest`, kept inside int.
int nextNumberAfter(int highest) { return highest < INT_MAX ? highest + 1 : INT_MAX; }

int highestFarmNumber() {
    int highest = 0;
    for (CL_Agriculteur* agri : V_Agriculteur) highest = std::max(highest, agri->No);
    return highest;
}

}  // namespace

void CL_ES::adresseAgriDefSim(CL_AgriDefSim* defSim) const {
    if (!defSim) return;
    const CL_Vecteur<CL_Tendance>* const trends[CL_AgriDefSim::NbKinds] = {
        &V_TendPrixProd, &V_TendPrixCharge, &V_TendQProd, &V_TendQCharge, &V_TendQExt};
    const CL_Vecteur<CL_Tendance>* const scenarios[CL_AgriDefSim::NbKinds] = {
        &V_ScenPrixProd, &V_ScenPrixCharge, &V_ScenQProd, &V_ScenQCharge, &V_ScenQExt};
    defSim->setLinksFromPositions(trends, scenarios);
}

// Any int is a valid farm number here: the marks are a set, and a repeated number
// takes the first number from 0 up that no farm holds.
void CL_ES::VerifNumeroAgri() {
    std::set<int> taken;
    bool repeated = false;
    for (CL_Agriculteur* agri : V_Agriculteur) {
        if (taken.insert(agri->No).second) {
            agri->Flag = 'O';
        } else {
            agri->Flag = 'N';
            repeated = true;
        }
    }
    V_Agriculteur.NoX = nextNumberAfter(highestFarmNumber());
    if (!repeated) return;

    using namespace tarvel::io;
    auto answer = tarvel::dialogs().message(readText(read_text::kRenumberFarms), readText(read_text::kFileProblem),
                                            tarvel::Dialogs::Buttons::YesNo,
                                            tarvel::Dialogs::Icon::Warning);
    if (answer != tarvel::Dialogs::Answer::Yes) return;

    int candidate = 0;
    for (CL_Agriculteur* agri : V_Agriculteur) {
        if (agri->Flag == 'O') continue;
        while (taken.count(candidate)) ++candidate;
        agri->No = candidate;
        taken.insert(candidate);
        agri->Flag = 'O';
    }
    V_Agriculteur.NoX = nextNumberAfter(highestFarmNumber());
}
