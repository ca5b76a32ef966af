// Loans, subsidies, placements, overdraft lines and small equipment of the farms.

#include <vector>

#include "access/finance_fields.h"
#include "access/finance_texts.h"
#include "datafile/datafile_records.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Emprunt.h"
#include "model/CL_Immo.h"
#include "model/CL_Occc.h"
#include "model/CL_Plact.h"
#include "model/CL_PossibOcPlact.h"
#include "model/CL_Sub.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"

namespace tarvel::access::finance {

namespace {

// A farm's overdraft and placement settings go into Agri_Occc as rows of their
// own, a maximum (Montant) and a rate (Taux) per year, keyed by an Ex no overdraft
// line holds: -(100 x group + year), group 1 and 2 the two overdraft lines, 3 the
// placements, year 1 to 10.
constexpr int kSettingsGroups = 3;
constexpr int kSettingsScale = 100;

float* settingsArray(CL_PossibOcPlact& s, int group, bool rate) {
    switch (group) {
        case 1: return rate ? s.TauxOc1 : s.MaxOc1;
        case 2: return rate ? s.TauxOc2 : s.MaxOc2;
        default: return rate ? s.TauxPlact : s.Plact;
    }
}

int settingsEx(int group, int year) { return -(kSettingsScale * group + year); }

// The group (1..3) and year (1..10) of a settings row, or false for an overdraft line.
bool settingsRow(long long ex, int& group, int& year) {
    if (ex > -kSettingsScale - 1 || ex < -(kSettingsScale * kSettingsGroups + 10)) return false;
    group = static_cast<int>(-ex / kSettingsScale);
    year = static_cast<int>(-ex % kSettingsScale);
    return year >= 1 && year <= 10;
}

const Field<CL_EmpLT> kLongLoanFields[] = {
    {"Nom", &CL_EmpLT::Nom}, {"Montant", &CL_EmpLT::Montant}, {"Duree", &CL_EmpLT::Duree},
    {"Duree2", &CL_EmpLT::Duree2}, {"Taux", &CL_EmpLT::Taux}, {"Taux2", &CL_EmpLT::Taux2},
    {"Type", &CL_EmpLT::Type}, {"AReal", &CL_EmpLT::AReal}, {"MReal", &CL_EmpLT::MReal},
    {"ARemb", &CL_EmpLT::ARemb}, {"MRemb", &CL_EmpLT::MRemb}, {"Pour", &CL_EmpLT::Pour, FieldForm::CodeText, 'E'}};

// An empty type keeps the constructor's "N".
const Field<CL_EmpCT> kShortLoanFields[] = {
    {"Nom", &CL_EmpCT::Nom}, {"Montant", &CL_EmpCT::Montant}, {"Taux", &CL_EmpCT::Taux},
    {"Type", &CL_EmpCT::Type, FieldForm::IfPresent}, {"AReal", &CL_EmpCT::AReal}, {"MReal", &CL_EmpCT::MReal},
    {"ARemb", &CL_EmpCT::ARemb}, {"MRemb", &CL_EmpCT::MRemb}, {"Pour", &CL_EmpCT::Pour, FieldForm::CodeText, 'E'}};

const Field<CL_Sub> kSubsidyFields[] = {{"Nom", &CL_Sub::Nom}, {"Montant", &CL_Sub::Montant},
                                        {"AReal", &CL_Sub::AReal}, {"MReal", &CL_Sub::MReal},
                                        {"Duree", &CL_Sub::Duree}};

const Field<CL_Plact> kPlacementFields[] = {
    {"Nom", &CL_Plact::Nom}, {"Montant", &CL_Plact::Montant}, {"Taux", &CL_Plact::Taux},
    {"Type", &CL_Plact::Type, FieldForm::CodeText, 'F'}, {"AReal", &CL_Plact::AReal}, {"MReal", &CL_Plact::MReal},
    {"ATerme", &CL_Plact::ATerme}, {"MTerme", &CL_Plact::MTerme}, {"Pour", &CL_Plact::Pour, FieldForm::Code, 'E'}};

// The percentage and the cost go into integer columns: whole numbers.
const Field<CL_Occc> kOverdraftFields[] = {{"Ex", &CL_Occc::Ex},
                                           {"Montant", &CL_Occc::Montant},
                                           {"Taux", &CL_Occc::Taux},
                                           {"Pcent", &CL_Occc::Pcent, FieldForm::WholeNumber},
                                           {"Frais", &CL_Occc::Frais, FieldForm::WholeNumber}};

const Field<CL_Petit> kSmallEquipmentFields[] = {{"ValAchat", &CL_Petit::ValAchat},
                                                 {"NoTva", &CL_Petit::NoTva, &CL_Petit::Tva}};

template <class R>
int ownNumber(const R& record) {
    return record.No;
}

// Loans are numbered by their rank in the farm's list, subsidies and placements by
// their own number.
const FarmTable<CL_EmpLT> kLongLoans{"Agri_EmpLT", &CL_Agriculteur::LesEmpruntsLT, kLongLoanFields};
const FarmTable<CL_EmpCT> kShortLoans{"Agri_EmpCT", &CL_Agriculteur::LesEmpruntsCT, kShortLoanFields};
const FarmTable<CL_Sub> kSubsidies{"Agri_Sub", &CL_Agriculteur::LesSubventions, kSubsidyFields, ownNumber<CL_Sub>};
const FarmTable<CL_Plact> kPlacements{"Agri_Plact", &CL_Agriculteur::LesPlacements, kPlacementFields,
                                      ownNumber<CL_Plact>};

}  // namespace

void EcrireAgriEmpLT(ExportRun& run) { writeFarmTable(run, kLongLoans); }
void EcrireAgriEmpCT(ExportRun& run) { writeFarmTable(run, kShortLoans); }
void EcrireAgriSub(ExportRun& run) { writeFarmTable(run, kSubsidies); }
void EcrireAgriPlact(ExportRun& run) { writeFarmTable(run, kPlacements); }

void EcrireAgriOccc(ExportRun& run) {
    RowWriter row(run, "Agri_Occc");
    row.deferRows();
    for (CL_Agriculteur* farm : run.data.V_Agriculteur) {
        int rank = 0;
        for (const CL_Occc* line : farm->LesOccc) {
            row.setInt("NoAgri", farm->No).setInt(kYearColumn, farm->firstYear() + rank++);
            writeFields(row, run.data, *line, kOverdraftFields);
            row.post();
        }
        if (!farm->PossibOcPlact) continue;
        for (int group = 1; group <= kSettingsGroups; ++group)
            for (int year = 1; year <= 10; ++year) {
                row.setInt("NoAgri", farm->No)
                    .setInt(kYearColumn, farm->firstYear() + year - 1)
                    .setInt("Ex", settingsEx(group, year))
                    .setReal("Montant", settingsArray(*farm->PossibOcPlact, group, false)[year - 1])
                    .setReal("Taux", settingsArray(*farm->PossibOcPlact, group, true)[year - 1]);
                row.post();
            }
    }
}

void EcrireAgriPetit(ExportRun& run) {
    RowWriter row(run, "Agri_Petit");
    row.deferRows();
    for (CL_Agriculteur* farm : run.data.V_Agriculteur) {
        int rank = 0;
        for (const CL_Petit* line : farm->LesPetitsMateriels) {
            row.setInt("NoAgri", farm->No).setInt("NoItem", rank).setInt(kYearColumn, farm->firstYear() + rank);
            writeFields(row, run.data, *line, kSmallEquipmentFields);
            ++rank;
            row.post();
        }
    }
}

// An empty second duration or rate keeps the constructor's 0.
void LireAgriEmpLT(ImportRun& run) { readFarmTable(run, kLongLoans); }
void LireAgriEmpCT(ImportRun& run) { readFarmTable(run, kShortLoans); }
void LireAgriSub(ImportRun& run) { readFarmTable(run, kSubsidies); }
void LireAgriPlact(ImportRun& run) { readFarmTable(run, kPlacements); }

// The lines come back in the order of their years (Ex); the year column is not read.
void LireAgriOccc(ImportRun& run) {
    forEachFarmRow(run,
                   "SELECT NoAgri, Ex, Montant, Pcent, Taux, Frais FROM Agri_Occc NOT INDEXED ORDER BY " +
                       run.keyOrder("Agri_Occc", "NoAgri, Ex"),
                   "Agri_Occc",
                   [&](CL_Agriculteur& farm, const RowReader& row) {
                       int group = 0, year = 0;
                       if (settingsRow(row.getInt("Ex"), group, year)) {
                           if (!farm.PossibOcPlact) farm.PossibOcPlact = new CL_PossibOcPlact;
                           settingsArray(*farm.PossibOcPlact, group, false)[year - 1] = row.getFloat("Montant");
                           settingsArray(*farm.PossibOcPlact, group, true)[year - 1] = row.getFloat("Taux");
                           return;
                       }
                       readFields(row, run.data, appendAtPosition(farm.LesOccc),
                                  kOverdraftFields);
                   });
}

// Each farm's small-equipment item takes the fixed-asset rate the import read, as a
// read of the data file gives it: the farms were made while the program's rates held.
// A row goes to the place its number gives, the year it stands for; a farm's places
// no row fills are empty rows, as a data file read gives them.
void LireAgriPetit(ImportRun& run) {
    for (CL_Agriculteur* farm : run.data.V_Agriculteur)
        if (farm && farm->PetitMaterielItem) datafile::takeFixedAssetRateOf(run.data, *farm);
    std::vector<CL_Agriculteur*> filled;
    auto fillTo = [&](CL_Agriculteur& farm, int rows) {
        while (farm.LesPetitsMateriels.Nbelt < rows) {
            CL_Petit& empty = appendAtPosition(farm.LesPetitsMateriels);
            empty.Tva = run.data.V_Tva.trouve(empty.NoTva);
        }
    };
    forEachFarmRow(run,
                   "SELECT NoAgri, NoItem, ValAchat, NoTva FROM Agri_Petit NOT INDEXED ORDER BY " +
                       run.keyOrder("Agri_Petit", "NoAgri, NoItem"),
                   "Agri_Petit", [&](CL_Agriculteur& farm, const RowReader& row) {
                       const int place = row.getInt("NoItem");
                       if (place < 0 || place >= kSmallEquipmentRows) {
                           if (!run.failed())
                               reportSkippedRow(run, financeText(finance_text::kSmallEquipmentRow,
                                                                 {shell::textArg(farm.Nom), shell::integerArg(place),
                                                                  shell::integerArg(kSmallEquipmentRows - 1)}));
                           return;
                       }
                       if (farm.LesPetitsMateriels.Nbelt == 0) filled.push_back(&farm);
                       fillTo(farm, place);
                       readFields(row, run.data, appendAtPosition(farm.LesPetitsMateriels), kSmallEquipmentFields);
                   });
    if (run.failed()) return;
    for (CL_Agriculteur* farm : filled) fillTo(*farm, kSmallEquipmentRows);
}

}  // namespace tarvel::access::finance
