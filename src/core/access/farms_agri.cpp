#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "access/access_run.h"
#include "access/access_texts.h"
#include "common/safe_format.h"
#include "access/farms_steps.h"
#include "access/farms_texts.h"
#include "datafile/datafile_records.h"
#include "farm/long_series.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/DataSet.h"
#include "model/simulated_years.h"

namespace tarvel::access::farm_group {

using shell::formatTableText;
using shell::integerArg;
using shell::textArg;

std::string yearColumn(int year) { return "An" + std::to_string(year); }

namespace {

// An1..An10 made once: every formula and value row goes through them.
const std::array<std::string, kYears>& yearColumns() {
    static const std::array<std::string, kYears> names = [] {
        std::array<std::string, kYears> n;
        for (int y = 0; y < kYears; ++y) n[static_cast<size_t>(y)] = yearColumn(y + 1);
        return n;
    }();
    return names;
}

}  // namespace

void setYears(RowWriter& row, const float* values) {
    const auto& columns = yearColumns();
    for (int y = 0; y < kYears; ++y) row.setReal(columns[static_cast<size_t>(y)], values[y]);
}

YearPlaces yearPlaces(RowWriter& row) {
    const auto& columns = yearColumns();
    YearPlaces places{};
    for (int y = 0; y < kYears; ++y) places[static_cast<size_t>(y)] = row.place(columns[static_cast<size_t>(y)]);
    return places;
}

void setYears(RowWriter& row, const YearPlaces& places, const float* values) {
    for (int y = 0; y < kYears; ++y) row.setRealAt(places[static_cast<size_t>(y)], values[y]);
}

YearPlaces yearPlaces(const RowReader& rows) {
    const auto& columns = yearColumns();
    YearPlaces places{};
    for (int y = 0; y < kYears; ++y) places[static_cast<size_t>(y)] = rows.place(columns[static_cast<size_t>(y)]);
    return places;
}

void LireAnnees(const RowReader& rows, const YearPlaces& places, float* values) {
    const auto& columns = yearColumns();
    for (int y = 0; y < kYears; ++y) {
        const auto i = static_cast<size_t>(y);
        values[y] = rows.getFloatAt(places[i], columns[i], 0.0f);
    }
}

CL_Agriculteur* farmNumbered(const DataSet& data, int no) { return data.V_Agriculteur.trouve(no); }

void reportMissingFarm(ImportRun& run, std::string_view table, long long farmNo) {
    ++run.skippedRows;
    run.report(farmText(farm_text::kNoFarm, {textArg(table), integerArg(farmNo)}));
}

CL_Agriculteur* farmOfRow(ImportRun& run, const RowReader& rows, std::string_view table, long long& farmNo) {
    farmNo = rows.getInt("NoAgri");
    CL_Agriculteur* farm = run.farmIndex().find(static_cast<int>(farmNo));
    if (!farm) reportMissingFarm(run, table, farmNo);
    return farm;
}

// ---------------------------------------------------------------- Agri

namespace {

bool isSeriesHead(const CL_Agriculteur& f) {
    return f.DefSim && f.DefSim->NbAnSim > kYears && f.NoSerie == 0 && f.LstSerie;
}

struct FarmRowWriter {
    ExportRun& run;
    RowWriter row;
    std::set<int> written;

    void common(const CL_Agriculteur& f, const CL_Agriculteur& identity) {
        row.setText("Notes", identity.Notes);
        row.setInt("NbAnSim", identity.DefSim->NbAnSim);
        row.setInt("An_0", identity.DefSim->An_0);
        (void)f;
    }

    void plain(const CL_Agriculteur& f) {
        row.setInt("IdAgri", f.No).setText("Nom", f.Nom).setInt("NoSerie", f.NoSerie).setInt("NoVariante", 1);
        common(f, f);
        post(f.No);
    }

    void variant(const CL_Agriculteur& f) {
        row.setInt("IdAgri", f.No).setText("Nom", f.Nom).setInt("NoSerie", f.NoSerie);
        row.setInt("NoVariante", f.NoVariante);
        if (f.AgriPere) row.setInt("OrVar", f.AgriPere->No);
        common(f, f);
        post(f.No);
    }

    // The element's own years and first year go with its simulation definition.
    void element(const CL_Agriculteur& head, int slot, const CL_Agriculteur& e, int no) {
        // Its name too: a set may list the element under it.
        row.setInt("IdAgri", no).setText("Nom", e.Nom).setInt("OrSerie", head.No).setInt("NoSerie", head.NoSerie + slot);
        if (e.EstVariante && e.AgriPere) {
            row.setInt("OrVar", e.AgriPere->No);
            row.setInt("NoVariante", e.NoVariante);
        }
        common(e, head);
        post(no);
    }

    void post(int no) {
        if (row.post()) written.insert(no);
        run.rowDone();
    }
};

}  // namespace

// Rows naming another row come after it: plain farms, variants (each after its
// parent), then the elements of each series; a farm none of those passes reaches
// goes last as a plain farm, so that its other rows keep a farm to refer to.
void writeFarms(ExportRun& run) {
    const CL_Vecteur<CL_Agriculteur>& farms = run.data.V_Agriculteur;
    FarmRowWriter w{run, RowWriter(run, "Agri"), {}};
    std::set<const CL_Agriculteur*> done;
    for (CL_Agriculteur* f : farms)
        if (f && !f->EstVariante && !f->EstSerie) {
            w.plain(*f);
            done.insert(f);
        }

    std::vector<CL_Agriculteur*> variants;
    for (CL_Agriculteur* f : farms)
        if (f && f->EstVariante && f->NoSerie == 0 && !done.count(f)) variants.push_back(f);
    // A variant whose parent comes later in the vector waits for it.
    bool progress = true;
    while (!variants.empty() && progress) {
        progress = false;
        for (auto it = variants.begin(); it != variants.end();) {
            CL_Agriculteur* f = *it;
            if (f->AgriPere && !done.count(f->AgriPere) && farms.indexOf(f->AgriPere) >= 0) {
                ++it;
                continue;
            }
            w.variant(*f);
            done.insert(f);
            it = variants.erase(it);
            progress = true;
        }
    }
    for (CL_Agriculteur* f : variants) {
        w.variant(*f);
        done.insert(f);
    }

    for (CL_Agriculteur* head : farms) {
        if (!head || !isSeriesHead(*head)) continue;
        for (int slot = 1; slot < head->LstSerie->Count(); ++slot) {
            const EntreeVariante* e = (*head->LstSerie)[slot];
            // A decade not made yet has no farm: no row.
            if (!e || !e->Agri || e->No == farm::kNoSeriesFarm || done.count(e->Agri)) continue;
            w.element(*head, slot, *e->Agri, e->No);
            done.insert(e->Agri);
        }
    }

    for (CL_Agriculteur* f : farms)
        if (f && !done.count(f)) w.plain(*f);
}

namespace {

struct FarmRow {
    int no = 0;
    int variantNo = 0;
    bool hasParent = false;
    int parent = 0;
    bool hasHead = false;
    int head = 0;
    int seriesNo = 0;
};

OwnedList<EntreeVariante>* emptySeries(int years) {
    auto* list = new OwnedList<EntreeVariante>;
    for (int k = 0; k < years / kYears; ++k) list->add(new EntreeVariante(farm::kNoSeriesFarm, nullptr));
    return list;
}

void placeInSeries(ImportRun& run, CL_Agriculteur& element, const FarmRow& row) {
    CL_Agriculteur* head = farmNumbered(run.data, row.head);
    if (!head || !head->LstSerie || row.seriesNo < 1 || row.seriesNo >= head->LstSerie->Count()) {
        run.report(farmText(farm_text::kNoSeriesSlot,
                            {integerArg(row.no), integerArg(row.seriesNo), integerArg(row.head)}));
        return;
    }
    EntreeVariante& slot = *(*head->LstSerie)[row.seriesNo];
    slot.No = element.No;
    slot.Agri = &element;
}

// A farm its own variant parent, or farms each other's, or a series element
// heading a series: the database is refused rather than read into a loop.
bool noCycles(ImportRun& run, const std::vector<FarmRow>& links) {
    std::map<int, const FarmRow*> byNo;
    for (const FarmRow& row : links) byNo[row.no] = &row;
    for (const FarmRow& row : links) {
        std::set<int> seen{row.no};
        std::string chain = std::to_string(row.no);
        for (const FarmRow* at = &row; at->hasParent;) {
            chain += " -> " + std::to_string(at->parent);
            if (!seen.insert(at->parent).second) {
                run.fail(formatTableText(accessText(texts::kParentCycle),
                                         {textArg("Agri"), textArg("IdAgri"), textArg(chain), textArg("OrVar")}));
                return false;
            }
            const auto next = byNo.find(at->parent);
            if (next == byNo.end()) break;
            at = next->second;
        }
        // An element is its own head, or its head is an element: no series has
        // such a head.
        if (row.hasHead) {
            const auto head = byNo.find(row.head);
            if (row.head == row.no || (head != byNo.end() && head->second->hasHead)) {
                run.fail(formatTableText(accessText(texts::kHeadIsElement),
                                         {textArg("Agri"), textArg("IdAgri"), integerArg(row.no), integerArg(row.head),
                                          textArg("OrSerie")}));
                return false;
            }
        }
    }
    return true;
}

}  // namespace

// The first year, the opening month and the length of a simulation as the data
// file takes them: a database holding others is refused, not read into figures no
// calculation or window can hold. The first farm of a series starts early enough
// for its last decade's copy to start by the last year taken too.
bool simulationYearsHold(ImportRun& run, std::string_view table, const CL_Agriculteur& farm, bool seriesHead) {
    const CL_AgriDefSim& d = *farm.DefSim;
    struct Range {
        const AccessText& text;
        int value, least, most;
    };
    const bool lengthHeld = d.NbAnSim >= kYears && d.NbAnSim <= kMostSimulatedYears;
    const int lastFirstYear =
        seriesHead && lengthHeld
            ? static_cast<int>(model::kLastSimulatedYear - (model::lastDecadeFirstYear(d.An_0, d.NbAnSim) - d.An_0))
            : model::kLastSimulatedYear;
    const Range ranges[] = {
        {texts::kFirstYear, d.An_0, model::kFirstSimulatedYear, lastFirstYear},
        // The calculation counts months from the opening one: a month beyond the year is no date.
        {texts::kFirstMonth, d.MDeb, 1, 12},
        {texts::kYearsSimulated, d.NbAnSim, kYears, kMostSimulatedYears},
    };
    for (const Range& r : ranges)
        if (r.value < r.least || r.value > r.most) {
            run.fail(formatTableText(accessText(r.text), {textArg(table), integerArg(r.value), textArg(farm.Nom),
                                                          integerArg(r.least), integerArg(r.most)}));
            return false;
        }
    return true;
}

void readFarms(ImportRun& run) {
    DataSet& data = run.data;
    data.AgriEnCours = nullptr;
    data.V_AgriDefSim.vide();
    data.V_Agriculteur.purge();
    run.farmsReplaced();
    RowReader rows(run,
                   "SELECT IdAgri, Nom, NoVariante, OrVar, Notes, An_0, OrSerie, NoSerie, NbAnSim FROM Agri "
                   "ORDER BY IdAgri");
    std::vector<FarmRow> links;
    while (rows.next()) {
        if (run.failed()) return;
        auto farm = std::make_unique<CL_Agriculteur>();
        FarmRow row;
        row.no = rows.getInt("IdAgri");
        farm->No = row.no;
        farm->Nom = rows.getText("Nom");
        farm->Notes = rows.getText("Notes");
        farm->NoSerie = row.seriesNo = rows.getInt("NoSerie");
        farm->DefSim->NbAnSim = rows.getInt("NbAnSim", kYears);
        farm->DefSim->An_0 = rows.getInt("An_0", farm->DefSim->An_0);
        row.hasHead = !rows.isNull("OrSerie");
        if (run.failed() || !simulationYearsHold(run, "Agri", *farm, !row.hasHead)) return;
        farm->DefSim->No = row.no;
        // The constructor took the program's rate; the farm belongs to the data read.
        datafile::takeFixedAssetRateOf(data, *farm);
        if (farm->DefSim->NbAnSim > kYears) farm->LstSerie = emptySeries(farm->DefSim->NbAnSim);
        row.variantNo = rows.getInt("NoVariante");
        row.hasParent = !rows.isNull("OrVar");
        row.parent = rows.getInt("OrVar");
        row.head = rows.getInt("OrSerie");
        if (run.failed()) return;
        links.push_back(row);
        data.V_AgriDefSim.ins(farm->DefSim);
        data.V_Agriculteur.ins(farm.release());
    }

    if (!noCycles(run, links)) return;

    // Links only once every farm exists, whatever the order of the rows.
    std::vector<CL_Agriculteur*> elements;
    for (const FarmRow& row : links) {
        CL_Agriculteur* farm = farmNumbered(data, row.no);
        if (!farm) continue;
        if (row.hasParent) {
            CL_Agriculteur* parent = farmNumbered(data, row.parent);
            if (!parent) {
                run.report(farmText(farm_text::kNoParent, {integerArg(row.no), integerArg(row.parent)}));
            } else {
                farm->EstVariante = 1;
                farm->NoVariante = row.variantNo;
                farm->AgriPere = parent;
                // An element of a series made on a variant is no variant of its own:
                // the parent's list keeps the variants the user made.
                if (!row.hasHead) {
                    parent->LstVariante.add(new EntreeVariante(farm->No, farm));
                    ++parent->NbVariante;
                }
            }
        }
        if (row.hasHead) {
            farm->EstSerie = 1;
            placeInSeries(run, *farm, row);
            elements.push_back(farm);
        }
    }
    // Each head takes the first place of its series; each element a list equal to its head's.
    for (CL_Agriculteur* farm : data.V_Agriculteur) {
        if (farm->EstSerie || !farm->LstSerie || farm->LstSerie->empty()) continue;
        EntreeVariante& first = *(*farm->LstSerie)[0];
        first.No = farm->No;
        first.Agri = farm;
    }
    for (CL_Agriculteur* element : elements) {
        if (!element->LstSerie || element->LstSerie->empty()) continue;
        CL_Agriculteur* head = (*element->LstSerie)[0]->Agri;
        if (head == nullptr) {
            // Its own list is still empty: find the head by the rows.
            for (const FarmRow& row : links)
                if (row.no == element->No) head = farmNumbered(data, row.head);
        }
        if (!head || !head->LstSerie || head == element) continue;
        delete element->LstSerie;
        element->LstSerie = new OwnedList<EntreeVariante>(*head->LstSerie);
    }
}

// ---------------------------------------------------------------- Agri_DefSim

namespace {

// The five kinds of variation, as the columns name them.
constexpr const char* kChoiceColumns[CL_AgriDefSim::NbKinds] = {"PrixProd", "PrixCharge", "QProd", "QCharge", "QExt"};

// A kind's choice as the table holds it: 0 none, 1 a trend, 2 a scenario, and 3
// both, the scenario's position then in the thousands, since the definition may
// hold a trend and a scenario of one kind at once and the calculation applies both.
constexpr int kNone = 0, kTrend = 1, kScenario = 2, kBoth = 3;
constexpr int kBothScale = 1000;

struct Choice {
    int kind = kNone;
    int number = -1;
};

Choice choiceOf(int trendPosition, int scenarioPosition) {
    const bool trend = trendPosition > 0, scenario = scenarioPosition > 0;
    if (trend && scenario && trendPosition < kBothScale)
        return {kBoth, scenarioPosition * kBothScale + trendPosition};
    // A trend position too large to share the column keeps the scenario, which
    // the letters of the chain draw from.
    if (scenario) return {kScenario, scenarioPosition};
    if (trend) return {kTrend, trendPosition};
    return {};
}

}  // namespace

void writeSimulationDefinitions(ExportRun& run) {
    RowWriter row(run, "Agri_DefSim");
    for (CL_Agriculteur* farm : run.data.V_Agriculteur) {
        if (!farm || !farm->DefSim) continue;
        const CL_AgriDefSim& d = *farm->DefSim;
        row.setInt("NoAgri", farm->No)
            .setInt("An_0", d.An_0)
            .setInt("NbAnSim", d.NbAnSim)
            .setInt("MDeb", d.MDeb)
            .setInt("AnCalage", d.AnCalage)
            .setInt("TypeAlea", d.TypeAlea);
        for (int k = 0; k < CL_AgriDefSim::NbKinds; ++k) {
            const Choice c = choiceOf(d.*TrendPositionFields[k], d.*ScenarioPositionFields[k]);
            row.setInt(std::string("No") + kChoiceColumns[k], c.number);
            row.setInt(std::string("TouS") + kChoiceColumns[k], c.kind);
        }
        row.setText("Chaine", std::string_view(d.Chaine, strnlen(d.Chaine, kYears)));
        row.post();
        run.rowDone();
    }
}

void readSimulationDefinitions(ImportRun& run) {
    std::string sql = "SELECT NoAgri, An_0, NbAnSim, MDeb, AnCalage, TypeAlea";
    for (const char* prefix : {"No", "TouS"})
        for (const char* kind : kChoiceColumns) sql += std::string(", ") + prefix + kind;
    sql += ", Chaine FROM Agri_DefSim NOT INDEXED ORDER BY NoAgri";
    RowReader rows(run, sql);
    while (rows.next()) {
        if (run.failed()) return;
        long long no = 0;
        CL_Agriculteur* farm = farmOfRow(run, rows, "Agri_DefSim", no);
        if (!farm) continue;
        CL_AgriDefSim& d = *farm->DefSim;
        d.No = farm->No;
        d.An_0 = rows.getInt("An_0", d.An_0);
        d.NbAnSim = rows.getInt("NbAnSim", d.NbAnSim);
        d.MDeb = rows.getInt("MDeb", d.MDeb);
        d.AnCalage = rows.getInt("AnCalage");
        d.TypeAlea = rows.getInt("TypeAlea");
        if (run.failed() || !simulationYearsHold(run, "Agri_DefSim", *farm, !farm->EstSerie)) return;
        for (int k = 0; k < CL_AgriDefSim::NbKinds; ++k) {
            const int number = rows.getInt(std::string("No") + kChoiceColumns[k], -1);
            const int kind = rows.getInt(std::string("TouS") + kChoiceColumns[k], kNone);
            int& trend = d.*TrendPositionFields[k];
            int& scenario = d.*ScenarioPositionFields[k];
            trend = 0;
            scenario = 0;
            switch (kind) {
                case kNone: break;
                case kTrend: trend = number; break;
                case kScenario: scenario = number; break;
                case kBoth:
                    trend = number % kBothScale;
                    scenario = number / kBothScale;
                    break;
                default:
                    run.report(farmText(farm_text::kUnknownChoice, {integerArg(no), integerArg(kind)}));
                    break;
            }
        }
        const std::string chain = rows.getText("Chaine");
        if (chain.size() > static_cast<size_t>(kYears))
            run.report(farmText(farm_text::kChainCut, {integerArg(no)}));
        std::memset(d.Chaine, 0, sizeof d.Chaine);
        std::memcpy(d.Chaine, chain.data(), std::min(chain.size(), static_cast<size_t>(kYears)));
        if (run.failed()) return;
        datafile::linkSimulationDefinition(d, run.data);
    }
}

}  // namespace tarvel::access::farm_group
