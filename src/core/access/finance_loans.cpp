// Loans, subsidies, placements, overdraft lines and small equipment of the farms.

#include "access/finance_steps.h"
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

int firstYear(const CL_Agriculteur& farm) { return farm.DefSim ? farm.DefSim->An_0 : 0; }

int intOf(const RowReader& q, std::string_view column) { return static_cast<int>(q.getInt(column)); }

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

}  // namespace

void EcrireAgriEmpLT(ExportRun& run) {
    RowWriter row(run, "Agri_EmpLT");
    for (CL_Agriculteur* farm : run.data.V_Agriculteur) {
        int rank = 0;
        for (const CL_EmpLT* loan : farm->LesEmpruntsLT) {
            row.setInt("NoAgri", farm->No)
                .setInt("NoItem", rank++)
                .setText("Nom", loan->Nom)
                .setReal("Montant", loan->Montant)
                .setInt("Duree", loan->Duree)
                .setInt("Duree2", loan->Duree2)
                .setReal("Taux", loan->Taux)
                .setReal("Taux2", loan->Taux2)
                .setText("Type", loan->Type)
                .setInt("AReal", loan->AReal)
                .setInt("MReal", loan->MReal)
                .setInt("ARemb", loan->ARemb)
                .setInt("MRemb", loan->MRemb)
                .setText("Pour", characterCodeText(loan->Pour));
            row.post();
        }
    }
}

void EcrireAgriEmpCT(ExportRun& run) {
    RowWriter row(run, "Agri_EmpCT");
    for (CL_Agriculteur* farm : run.data.V_Agriculteur) {
        int rank = 0;
        for (const CL_EmpCT* loan : farm->LesEmpruntsCT) {
            row.setInt("NoAgri", farm->No)
                .setInt("NoItem", rank++)
                .setText("Nom", loan->Nom)
                .setReal("Montant", loan->Montant)
                .setReal("Taux", loan->Taux)
                .setText("Type", loan->Type)
                .setInt("AReal", loan->AReal)
                .setInt("MReal", loan->MReal)
                .setInt("ARemb", loan->ARemb)
                .setInt("MRemb", loan->MRemb)
                .setText("Pour", characterCodeText(loan->Pour));
            row.post();
        }
    }
}

void EcrireAgriSub(ExportRun& run) {
    RowWriter row(run, "Agri_Sub");
    for (CL_Agriculteur* farm : run.data.V_Agriculteur) {
        for (const CL_Sub* subsidy : farm->LesSubventions) {
            row.setInt("NoAgri", farm->No)
                .setInt("NoItem", subsidy->No)
                .setText("Nom", subsidy->Nom)
                .setReal("Montant", subsidy->Montant)
                .setInt("AReal", subsidy->AReal)
                .setInt("MReal", subsidy->MReal)
                .setInt("Duree", subsidy->Duree);
            row.post();
        }
    }
}

void EcrireAgriPlact(ExportRun& run) {
    RowWriter row(run, "Agri_Plact");
    for (CL_Agriculteur* farm : run.data.V_Agriculteur) {
        for (const CL_Plact* placement : farm->LesPlacements) {
            row.setInt("NoAgri", farm->No)
                .setInt("NoItem", placement->No)
                .setText("Nom", placement->Nom)
                .setReal("Montant", placement->Montant)
                .setReal("Taux", placement->Taux)
                .setText("Type", characterCodeText(placement->Type))
                .setInt("AReal", placement->AReal)
                .setInt("MReal", placement->MReal)
                .setInt("ATerme", placement->ATerme)
                .setInt("MTerme", placement->MTerme)
                .setInt("Pour", characterCode(placement->Pour));
            row.post();
        }
    }
}

// The percentage and the cost go into integer columns: whole numbers.
void EcrireAgriOccc(ExportRun& run) {
    RowWriter row(run, "Agri_Occc");
    for (CL_Agriculteur* farm : run.data.V_Agriculteur) {
        int rank = 0;
        for (const CL_Occc* line : farm->LesOccc) {
            row.setInt("NoAgri", farm->No)
                .setInt(kYearColumn, firstYear(*farm) + rank++)
                .setInt("Ex", line->Ex)
                .setReal("Montant", line->Montant)
                .setReal("Taux", line->Taux)
                .setInt("Pcent", wholeNumber(line->Pcent))
                .setInt("Frais", wholeNumber(line->Frais));
            row.post();
        }
        if (!farm->PossibOcPlact) continue;
        for (int group = 1; group <= kSettingsGroups; ++group)
            for (int year = 1; year <= 10; ++year) {
                row.setInt("NoAgri", farm->No)
                    .setInt(kYearColumn, firstYear(*farm) + year - 1)
                    .setInt("Ex", settingsEx(group, year))
                    .setReal("Montant", settingsArray(*farm->PossibOcPlact, group, false)[year - 1])
                    .setReal("Taux", settingsArray(*farm->PossibOcPlact, group, true)[year - 1]);
                row.post();
            }
    }
}

void EcrireAgriPetit(ExportRun& run) {
    RowWriter row(run, "Agri_Petit");
    for (CL_Agriculteur* farm : run.data.V_Agriculteur) {
        int rank = 0;
        for (const CL_Petit* line : farm->LesPetitsMateriels) {
            row.setInt("NoAgri", farm->No)
                .setInt("NoItem", rank)
                .setInt(kYearColumn, firstYear(*farm) + rank)
                .setReal("ValAchat", line->ValAchat);
            setVatNumber(row, run.data, line->Tva, line->NoTva);
            ++rank;
            row.post();
        }
    }
}

// An empty second duration or rate keeps the constructor's 0.
void LireAgriEmpLT(ImportRun& run) {
    RowReader q(run,
                "SELECT NoAgri, NoItem, Nom, Montant, Duree, Duree2, Taux, Taux2, Type, AReal, MReal, ARemb, MRemb, "
                "Pour FROM Agri_EmpLT ORDER BY NoAgri, NoItem");
    if (!q.ok()) return;
    const FarmIndex farms(run.data);
    while (!run.failed() && q.next()) {
        CL_Agriculteur* farm = farmOfRow(run, farms, q, "Agri_EmpLT");
        if (!farm) continue;
        CL_EmpLT& loan = appendAtPosition(farm->LesEmpruntsLT);
        loan.Nom = q.getText("Nom");
        loan.Montant = q.getFloat("Montant");
        loan.Duree = intOf(q, "Duree");
        loan.Duree2 = intOf(q, "Duree2");
        loan.Taux = q.getFloat("Taux");
        loan.Taux2 = q.getFloat("Taux2");
        loan.Type = q.getText("Type");
        loan.AReal = intOf(q, "AReal");
        loan.MReal = intOf(q, "MReal");
        loan.ARemb = intOf(q, "ARemb");
        loan.MRemb = intOf(q, "MRemb");
        loan.Pour = characterOfCode(q.getInt("Pour", 'E'), 'E');
    }
}

void LireAgriEmpCT(ImportRun& run) {
    RowReader q(run,
                "SELECT NoAgri, NoItem, Nom, Montant, Taux, Type, AReal, MReal, ARemb, MRemb, Pour FROM Agri_EmpCT "
                "ORDER BY NoAgri, NoItem");
    if (!q.ok()) return;
    const FarmIndex farms(run.data);
    while (!run.failed() && q.next()) {
        CL_Agriculteur* farm = farmOfRow(run, farms, q, "Agri_EmpCT");
        if (!farm) continue;
        CL_EmpCT& loan = appendAtPosition(farm->LesEmpruntsCT);
        loan.Nom = q.getText("Nom");
        loan.Montant = q.getFloat("Montant");
        loan.Taux = q.getFloat("Taux");
        if (!q.isNull("Type")) loan.Type = q.getText("Type");
        loan.AReal = intOf(q, "AReal");
        loan.MReal = intOf(q, "MReal");
        loan.ARemb = intOf(q, "ARemb");
        loan.MRemb = intOf(q, "MRemb");
        loan.Pour = characterOfCode(q.getInt("Pour", 'E'), 'E');
    }
}

void LireAgriSub(ImportRun& run) {
    RowReader q(run, "SELECT NoAgri, NoItem, Nom, Montant, AReal, MReal, Duree FROM Agri_Sub ORDER BY NoAgri, NoItem");
    if (!q.ok()) return;
    const FarmIndex farms(run.data);
    while (!run.failed() && q.next()) {
        CL_Agriculteur* farm = farmOfRow(run, farms, q, "Agri_Sub");
        if (!farm) continue;
        CL_Sub& subsidy = appendAtPosition(farm->LesSubventions);
        subsidy.Nom = q.getText("Nom");
        subsidy.Montant = q.getFloat("Montant");
        subsidy.AReal = intOf(q, "AReal");
        subsidy.MReal = intOf(q, "MReal");
        subsidy.Duree = intOf(q, "Duree");
    }
}

void LireAgriPlact(ImportRun& run) {
    RowReader q(run,
                "SELECT NoAgri, NoItem, Nom, Montant, Taux, Type, AReal, MReal, ATerme, MTerme, Pour FROM Agri_Plact "
                "ORDER BY NoAgri, NoItem");
    if (!q.ok()) return;
    const FarmIndex farms(run.data);
    while (!run.failed() && q.next()) {
        CL_Agriculteur* farm = farmOfRow(run, farms, q, "Agri_Plact");
        if (!farm) continue;
        CL_Plact& placement = appendAtPosition(farm->LesPlacements);
        placement.Nom = q.getText("Nom");
        placement.Montant = q.getFloat("Montant");
        placement.Taux = q.getFloat("Taux");
        placement.Type = characterOfCode(q.getInt("Type", 'F'), 'F');
        placement.AReal = intOf(q, "AReal");
        placement.MReal = intOf(q, "MReal");
        placement.ATerme = intOf(q, "ATerme");
        placement.MTerme = intOf(q, "MTerme");
        placement.Pour = characterOfCode(q.getInt("Pour", 'E'), 'E');
    }
}

// The lines come back in the order they were written; the year column is not read.
void LireAgriOccc(ImportRun& run) {
    RowReader q(run, "SELECT NoAgri, Ex, Montant, Pcent, Taux, Frais FROM Agri_Occc ORDER BY rowid");
    if (!q.ok()) return;
    const FarmIndex farms(run.data);
    while (!run.failed() && q.next()) {
        CL_Agriculteur* farm = farmOfRow(run, farms, q, "Agri_Occc");
        if (!farm) continue;
        int group = 0, year = 0;
        if (settingsRow(q.getInt("Ex"), group, year)) {
            if (!farm->PossibOcPlact) farm->PossibOcPlact = new CL_PossibOcPlact;
            settingsArray(*farm->PossibOcPlact, group, false)[year - 1] = q.getFloat("Montant");
            settingsArray(*farm->PossibOcPlact, group, true)[year - 1] = q.getFloat("Taux");
            continue;
        }
        CL_Occc& line = appendAtPosition(farm->LesOccc);
        line.Ex = intOf(q, "Ex");
        line.Montant = q.getFloat("Montant");
        line.Taux = q.getFloat("Taux");
        line.Pcent = static_cast<float>(wholeNumber(q.getReal("Pcent")));
        line.Frais = static_cast<float>(wholeNumber(q.getReal("Frais")));
    }
}

// Each farm's small-equipment item takes the fixed-asset rate the import read, as a
// read of the data file gives it: the farms were made while the program's rates held.
void LireAgriPetit(ImportRun& run) {
    for (CL_Agriculteur* farm : run.data.V_Agriculteur)
        if (farm && farm->PetitMaterielItem) datafile::takeFixedAssetRateOf(run.data, *farm);
    RowReader q(run, "SELECT NoAgri, NoItem, ValAchat, NoTva FROM Agri_Petit ORDER BY rowid");
    if (!q.ok()) return;
    const FarmIndex farms(run.data);
    while (!run.failed() && q.next()) {
        CL_Agriculteur* farm = farmOfRow(run, farms, q, "Agri_Petit");
        if (!farm) continue;
        CL_Petit& line = appendAtPosition(farm->LesPetitsMateriels);
        line.ValAchat = q.getFloat("ValAchat");
        line.NoTva = vatNumberOf(q);
        line.Tva = run.data.V_Tva.trouve(line.NoTva);
    }
}

}  // namespace tarvel::access::finance
