#include <algorithm>
#include <climits>
#include <set>

#include "common/dialogs.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "datafile/CL_ES.h"
#include "datafile/datafile_records.h"
#include "model/CL_Tendance.h"
#include "model/DataSet.h"
#include "model/read_texts.h"

namespace {

// The next number a vector gives after `highest`, kept inside int.
int nextNumberAfter(int highest) { return highest < INT_MAX ? highest + 1 : INT_MAX; }

int highestFarmNumber(const DataSet& data) {
    int highest = 0;
    for (CL_Agriculteur* agri : data.V_Agriculteur) highest = std::max(highest, agri->No);
    return highest;
}

}  // namespace

namespace tarvel::datafile {

void linkSimulationDefinition(CL_AgriDefSim& d, const DataSet& data) {
    const CL_Vecteur<CL_Tendance>* const trends[CL_AgriDefSim::NbKinds] = {
        &data.V_TendPrixProd, &data.V_TendPrixCharge, &data.V_TendQProd, &data.V_TendQCharge, &data.V_TendQExt};
    const CL_Vecteur<CL_Tendance>* const scenarios[CL_AgriDefSim::NbKinds] = {
        &data.V_ScenPrixProd, &data.V_ScenPrixCharge, &data.V_ScenQProd, &data.V_ScenQCharge, &data.V_ScenQExt};
    d.setLinksFromPositions(trends, scenarios);
}

int nextFarmNumberRead(const DataSet& data) { return nextNumberAfter(highestFarmNumber(data)); }

// Any int is a valid farm number here: the marks are a set, and a repeated number
// takes the first number from 0 up that no farm holds.
void verifyFarmNumbers(DataSet& data, Dialogs& dialogs) {
    CL_Vecteur<CL_Agriculteur>& farms = data.V_Agriculteur;
    std::set<int> taken;
    bool repeated = false;
    for (CL_Agriculteur* agri : farms) {
        if (taken.insert(agri->No).second) {
            agri->Flag = 'O';
        } else {
            agri->Flag = 'N';
            repeated = true;
        }
    }
    farms.NoX = nextFarmNumberRead(data);
    if (!repeated) return;

    using namespace tarvel::io;
    auto answer = dialogs.message(readText(read_text::kRenumberFarms), readText(read_text::kFileProblem),
                                  Dialogs::Buttons::YesNo, Dialogs::Icon::Warning);
    if (answer != Dialogs::Answer::Yes) return;

    int candidate = 0;
    for (CL_Agriculteur* agri : farms) {
        if (agri->Flag == 'O') continue;
        while (taken.count(candidate)) ++candidate;
        agri->No = candidate;
        taken.insert(candidate);
        agri->Flag = 'O';
    }
    farms.NoX = nextFarmNumberRead(data);
}

}  // namespace tarvel::datafile

void CL_ES::adresseAgriDefSim(CL_AgriDefSim* defSim) const {
    if (defSim) tarvel::datafile::linkSimulationDefinition(*defSim, data_);
}

void CL_ES::VerifNumeroAgri() { tarvel::datafile::verifyFarmNumbers(data_, dialogs()); }
