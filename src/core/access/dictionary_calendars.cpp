#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>

#include "access/dictionary_steps.h"
#include "model/CL_Calendrier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Item.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"

namespace tarvel::access::dictionary {

namespace {

constexpr const char* kGiven[] = {"Donne1", "Donne2", "Donne3", "Donne4"};
constexpr const char* kGivenShare[] = {"DonnePcent1", "DonnePcent2", "DonnePcent3", "DonnePcent4"};

// Each calendar stands as a category of kind 5.
void writeCalendars(ExportRun& run) { writeCategoryRows(run, kCalendars, run.data.V_Calendrier); }

const Field<CL_Periode> kPeriodFields[] = {
    {"IdPeriode", &CL_Periode::No}, {"Nom", &CL_Periode::Nom}, {"JDeb", &CL_Periode::JDeb},
    {"MDeb", &CL_Periode::MDeb}, {"JFin", &CL_Periode::JFin}, {"MFin", &CL_Periode::MFin},
    {"PcentDispo", &CL_Periode::PcentDispo}, {"HpJ", &CL_Periode::HpJ}};

void writePeriods(ExportRun& run) {
    RowWriter row(run, "Def_Calendrier");
    for (const CL_Calendrier* c : run.data.V_Calendrier) {
        if (!c) continue;
        for (const CL_Periode* p : c->V_Periode) {
            if (!p) continue;
            if (run.cancelled()) return;
            row.setInt("IdDefCateg", c->No).setInt("IdDefinitions", kCalendars);
            writeFields(row, run.data, *p, kPeriodFields);
            row.post();
        }
    }
}

void writeAnimals(ExportRun& run) {
    writeEach(run, "Def_Bestiaux", run.data.V_Bestiaux, [](RowWriter& row, const CL_Bestiaux& b) {
        row.setInt("IdDefCateg", b.NoCategorie)
            .setInt("IdDefinitions", kAnimals)
            .setInt("IdBestiaux", b.No)
            .setText("Nom", b.Nom)
            .setInt("IdOrigine", b.NoOrigine)
            .setReal("Prix", b.Prix)
            .setReal("Vallnv", b.ValInv);
        setLink(row, "IdTva", b.NoTva);
        for (int k = 0; k < 4; ++k) row.setInt(kGiven[k], b.Donne[k]).setReal(kGivenShare[k], b.DonnePcent[k]);
    });
}

void readAnimals(ImportRun& run) {
    DataSet& d = run.data;
    d.V_Bestiaux.purge();
    RowReader q(run,
                "SELECT IdDefCateg, IdBestiaux, Nom, IdOrigine, IdTva, Prix, Vallnv, Donne1, DonnePcent1, Donne2, "
                "DonnePcent2, Donne3, DonnePcent3, Donne4, DonnePcent4 FROM Def_Bestiaux ORDER BY IdDefCateg, IdBestiaux");
    while (q.next()) {
        auto b = std::make_unique<CL_Bestiaux>();
        b->NoCategorie = q.getInt("IdDefCateg", -1);
        b->NoTva = q.getInt("IdTva", -1);
        b->No = q.getInt("IdBestiaux");
        b->Nom = q.getText("Nom");
        b->NoOrigine = q.getInt("IdOrigine", -1);
        b->Prix = q.getFloat("Prix");
        b->ValInv = q.getFloat("Vallnv");
        for (int k = 0; k < 4; ++k) {
            b->Donne[k] = q.getInt(kGiven[k]);
            b->DonnePcent[k] = q.getFloat(kGivenShare[k]);
        }
        if (run.failed()) return;
        // As the data file is read: an animal kind needs its herd category.
        b->Categorie = d.V_CatBestiaux.trouve(b->NoCategorie);
        if (!b->Categorie) {
            ++run.skippedRows;
            run.report(itemWithoutCategoryText(b->Nom, b->No));
            continue;
        }
        b->Tva = d.V_Tva.trouve(b->NoTva);
        b->Categorie->Supprimable = 0;
        if (b->Tva) b->Tva->Supprimable = 0;
        d.V_Bestiaux.ins(b.release());
    }
}

void readCalendars(ImportRun& run) { readCategoryRows(run, kCalendars, run.data.V_Calendrier); }

void readPeriods(ImportRun& run) {
    DataSet& d = run.data;
    RowReader q(run,
                "SELECT IdDefCateg, IdPeriode, Nom, JDeb, MDeb, JFin, MFin, PcentDispo, HpJ FROM Def_Calendrier "
                "ORDER BY IdDefCateg, IdPeriode");
    while (q.next()) {
        const int calendarNo = q.getInt("IdDefCateg");
        auto p = std::make_unique<CL_Periode>();
        readFields(q, d, *p, kPeriodFields);
        if (run.failed()) return;
        CL_Calendrier* c = d.V_Calendrier.trouve(calendarNo);
        if (!c) {  // its calendar, which stands as its category, was not read
            ++run.skippedRows;
            run.report(itemWithoutCategoryText(p->Nom, p->No));
            continue;
        }
        // The derived days and hours, as the data file's reader computes them.
        p->CalculDuree();
        const int64_t days = int64_t{p->Duree} * p->PcentDispo;
        if (days > INT_MAX || days < INT_MIN) {
            run.fail(availableShareText(p->PcentDispo, p->Nom));
            return;
        }
        p->CalculDispo();
        c->V_Periode.ins(p.release());
    }
}

}  // namespace

void addCalendarAndAnimalSteps(GroupSteps& steps) {
    steps.writers.push_back({"EcrireCatCalendrier", writeCalendars});
    steps.writers.push_back({"Def_Calendrier", writePeriods});
    steps.writers.push_back({"Def_Bestiaux", writeAnimals});
    steps.readers.push_back({"LireR_DefBestiaux", readAnimals});
    steps.readers.push_back({"LireR_DefCatCalendrier", readCalendars});
    steps.readers.push_back({"LireR_DefCalendrier", readPeriods});
}

void raiseNextNumbers(DataSet& data) {
    for (CL_Calendrier* c : data.V_Calendrier) {
        if (!c) continue;
        for (const CL_Periode* p : c->V_Periode)
            if (p && p->No >= c->V_Periode.NoX && p->No < INT_MAX) c->V_Periode.NoX = p->No + 1;
    }
}

}  // namespace tarvel::access::dictionary
