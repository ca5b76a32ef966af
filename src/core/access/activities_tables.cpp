/*
 * Describes the activity group to the code that creates, writes and reads the database. It defines
 * the tables with their keys, the fixed lists of activity and variation kinds, and the named steps
 * that bind each kind to a writer or reader function. The kind lists are static and looked up by
 * id, so steps can keep pointers to their elements. Table columns, phase column names and the
 * phase cap must agree: activity rows run from Ph0 to Ph40, species rows from Ph1 to Ph40.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "access/access_run.h"
#include "access/access_schema.h"
#include "access/activities_steps.h"
#include "model/CL_Atelier.h"
#include "model/CL_Tendance.h"
#include "model/DataSet.h"

namespace tarvel::access {

namespace activities {
namespace {

ColumnDef integerColumn(std::string name) { return {std::move(name), SqlType::Integer}; }

// Ph<first> .. Ph<last> of one type.
void addPhaseColumns(std::vector<ColumnDef>& columns, int first, int last, SqlType type) {
    // Both ends are included: 0 to 40 adds 41 columns, 1 to 40 adds 40.
    for (int k = first; k <= last; ++k) columns.push_back({"Ph" + std::to_string(k), type});
}

// Serves tables whose columns are all integers; columns of other types are appended by the caller
// afterwards.
std::vector<ColumnDef> integerColumns(std::initializer_list<const char*> names) {
    std::vector<ColumnDef> columns;
    for (const char* n : names) columns.push_back(integerColumn(n));
    return columns;
}

// An activity is known by its kind and number together, as the same number may occur in several
// kinds. Its category is not part of the reference.
ForeignKeyDef toActivity() {
    return {{"IdAteliers", "IdAteSousCateg"}, "Ate_SousCateg", {"IdAteliers", "IdAteSousCateg"}};
}

}  // namespace
}  // namespace activities

// Within this list a table comes after those of the list that its foreign keys name: Ate_Categ
// before Ate_SousCateg, and that before the lines. Keep this order when adding a table, so that
// the list can be created from front to back.
std::vector<TableDef> activityTables() {
    using activities::addPhaseColumns;
    using activities::integerColumn;
    using activities::integerColumns;
    using activities::toActivity;
    std::vector<TableDef> t;

    // The key pairs the set number with IdAleas, so each of the ten kinds of variation can have
    // its own set 1.
    t.push_back({"Alea_Categ",
                 {integerColumn("IdAleas"), integerColumn("IdAleaCateg"), {"Nom", SqlType::String},
                  {"Notes", SqlType::Memo}},
                 {"IdAleas", "IdAleaCateg"},
                 {{{"IdAleas"}, "_Aleas", {"IdAleas"}}},
                 {"IdAleaCateg"}});
    // An1 .. An100 are added by the export before the first line is written.
    t.push_back({"Alea_Item",
                 integerColumns({"IdAleas", "IdAleaCateg", "IdAleaItem", "IdDefItem", "IdDefinitions", "atelier"}),
                 {"IdAleas", "IdAleaCateg", "IdAleaItem"},
                 {{{"IdAleas", "IdAleaCateg"}, "Alea_Categ", {"IdAleas", "IdAleaCateg"}},
                  {{"IdDefinitions", "IdDefItem"}, "Def_Item", {"IdDefinitions", "IdDefItem"}}}});

    // One table holds the categories of three kinds and the species of the perennials. The
    // depreciation columns and NbPhase are filled by writeSpecies and left empty by
    // writeActivityCategories.
    t.push_back({"Ate_Categ",
                 {integerColumn("IdAteliers"), integerColumn("IdAteCateg"), {"Nom", SqlType::String},
                  integerColumn("DebAmor"), integerColumn("DurAmor"), integerColumn("NbPhase")},
                 {"IdAteliers", "IdAteCateg"},
                 {{{"IdAteliers"}, "_Ateliers", {"IdAteliers"}}},
                 {"IdAteCateg"}});

    // The key is the category number alone, without the kind. That is enough because only species
    // write here, and it gives the join in readSpecies at most one row of phases per species.
    TableDef phases{"Ate_CatPhase", integerColumns({"IdPhase", "IdAteCateg", "IdAteliers"}), {"IdAteCateg"},
                    {{{"IdAteliers", "IdAteCateg"}, "Ate_Categ", {"IdAteliers", "IdAteCateg"}}}};
    // There is no Ph0 here: a species' first phase is Ph1. The phase that activities have in
    // addition is stored with their own lines.
    addPhaseColumns(phases.columns, 1, 40, SqlType::Integer);
    t.push_back(std::move(phases));

    // The category is a plain column outside the key, so an activity number must be unique within
    // its kind, whatever the category.
    t.push_back({"Ate_SousCateg",
                 {integerColumn("IdAteliers"), integerColumn("IdAteCateg"), integerColumn("IdAteSousCateg"),
                  {"Nom", SqlType::String}, integerColumn("Derobe"), integerColumn("PImmoExiste"),
                  integerColumn("PImmoFamExiste"), {"ValInvRepro", SqlType::Double},
                  {"ValInvAutre", SqlType::Double}, {"Notes", SqlType::Memo}},
                 {"IdAteliers", "IdAteSousCateg"},
                 {{{"IdAteliers", "IdAteCateg"}, "Ate_Categ", {"IdAteliers", "IdAteCateg"}}},
                 {"IdAteSousCateg"}});

    // IdList and the C1 item are part of the key, so one item number can return in another list of
    // the same activity.
    TableDef items{"Ate_Item",
                   integerColumns({"IdAteliers", "IdAteCateg", "IdAteSousCateg", "IdAteItem", "IdList",
                                   "C1IdDefinitions", "C1IdDefCateg", "C1IdDefItem", "C3IdDefinitions",
                                   "C3IdDefCateg", "C3IdDefItem"}),
                   {"IdAteliers", "IdAteSousCateg", "IdAteItem", "IdList", "C1IdDefinitions", "C1IdDefItem"},
                   {toActivity(),
                    {{"C1IdDefinitions", "C1IdDefItem"}, "Def_Item", {"IdDefinitions", "IdDefItem"}},
                    {{"IdList"}, "_Ate_ListItem", {"IdAteListItem"}}}};
    // The 41 columns match the most that phaseCount allows. Raising that cap without adding
    // columns would give values no place to go.
    addPhaseColumns(items.columns, 0, 40, SqlType::Double);
    t.push_back(std::move(items));

    // These rows have the activity, item number and list of Ate_Item but none of its references to
    // definitions, hence the shorter key.
    TableDef perHectare{"Ate_PiedHa",
                        integerColumns({"IdAteliers", "IdAteCateg", "IdAteSousCateg", "IdAteItem", "IdList"}),
                        {"IdAteliers", "IdAteSousCateg", "IdAteItem", "IdList"},
                        {toActivity(), {{"IdList"}, "_Ate_ListItem", {"IdAteListItem"}}}};
    addPhaseColumns(perHectare.columns, 0, 40, SqlType::Double);
    t.push_back(std::move(perHectare));

    t.push_back({"Ate_BesTrav",
                 integerColumns({"IdAteliers", "IdAteSousCateg", "IdDefCateg", "IdDefinitions", "NbPhase",
                                 "NbPeriodeCal"}),
                 {"IdAteliers", "IdAteSousCateg", "IdDefCateg", "IdDefinitions"},
                 {toActivity(), {{"IdDefinitions", "IdDefCateg"}, "Def_Categ", {"IdDefinitions", "IdDefCateg"}}}});
    // Each cell of a labour table is a row of its own, placed by iX and jX. The four other key
    // columns lead to its heading row in Ate_BesTrav, which must exist first.
    TableDef cells{"Ate_BesTrav_Item",
                   integerColumns({"IdAteliers", "IdAteSousCateg", "IdDefCateg", "IdDefinitions", "iX", "jX"}),
                   {"IdAteliers", "IdAteSousCateg", "IdDefCateg", "IdDefinitions", "iX", "jX"},
                   {{{"IdAteliers", "IdAteSousCateg", "IdDefCateg", "IdDefinitions"},
                     "Ate_BesTrav",
                     {"IdAteliers", "IdAteSousCateg", "IdDefCateg", "IdDefinitions"}}}};
    cells.columns.push_back({"Valeur", SqlType::Double});
    t.push_back(std::move(cells));

    // Item is in the key so that an activity can have several advances.
    TableDef advances{"Ate_Avance", integerColumns({"IdAteliers", "IdAteSousCateg", "Item", "Debut", "Fin"}),
                      {"IdAteliers", "IdAteSousCateg", "Item"}, {toActivity()}};
    advances.columns.push_back({"Valeur", SqlType::Double});
    t.push_back(std::move(advances));

    // Unlike the advances, these rows are also told apart by IdList, so the same Item number may
    // appear once in each list.
    TableDef immobilised{"Ate_ImmoProd", integerColumns({"IdAteliers", "IdAteSousCateg", "Item", "IdList"}),
                         {"IdAteliers", "IdAteSousCateg", "Item", "IdList"}, {toActivity()}};
    addPhaseColumns(immobilised.columns, 0, 40, SqlType::Double);
    t.push_back(std::move(immobilised));

    // A key whose category is gone is written without one.
    t.push_back({"Repart",
                 {integerColumn("IdRepart"), {"NomRepart", SqlType::String}, integerColumn("IdDefinitions"),
                  integerColumn("IdDefCateg")},
                 {"IdRepart"},
                 {{{"IdDefinitions", "IdDefCateg"}, "Def_Categ", {"IdDefinitions", "IdDefCateg"}, true}},
                 {"IdRepart"}});
    // A key has at most one value for each DateRepart.
    t.push_back({"RepartDetail",
                 {integerColumn("IdRepart"), integerColumn("DateRepart"), {"ValeurRepart", SqlType::Double}},
                 {"IdRepart", "DateRepart"},
                 {{{"IdRepart"}, "Repart", {"IdRepart"}}}});
    return t;
}

namespace activities {

// The element for an id stands at id - 1, so the order must not change. A null categories pointer
// marks the kind that uses species, and activitySteps tests it to choose the functions. Being a
// local static, the array is built at the first call and keeps its addresses until the program
// ends.
const std::array<ActivityKind, 4>& activityKinds() {
    static const std::array<ActivityKind, 4> kinds = {{
        {1, 15, &DataSet::V_Culture, &DataSet::V_CatCulture},
        {2, 14, &DataSet::V_Animaux, &DataSet::V_CatAnimaux},
        {3, 16, &DataSet::V_Perenne, nullptr},
        {4, 17, &DataSet::V_Vivrier, &DataSet::V_CatVivrier},
    }};
    return kinds;
}

// An id out of range gives the nearest kind instead of failing: 0 yields crops and 9 yields kind
// 4. Callers that must refuse unknown ids have to test them first.
const ActivityKind& activityKind(int id) { return activityKinds()[static_cast<size_t>(std::clamp(id, 1, 4) - 1)]; }

// The names are built once and returned by reference, which spares a new string for each cell. A k
// out of range is clamped, so 45 gives Ph40; loops must therefore keep their own bounds or they
// would use the last column again.
const std::string& phaseColumn(int k) {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (int i = 0; i <= 40; ++i) n.push_back("Ph" + std::to_string(i));
        return n;
    }();
    return names[static_cast<size_t>(std::clamp(k, 0, 40))];
}

// Nature 16 is that of kind 3 in activityKinds. The choice rests on the activity itself, so Nature
// must be set before this is called.
int activityCategory(const CL_Atelier& a) { return a.Nature == 16 ? a.NoEspece : a.NoCategorie; }

// The cap is 41 because the columns start at Ph0. A count of 8 means Ph0 to Ph7, and a negative
// one gives no phases.
int phaseCount(const CL_Atelier& a) { return std::clamp(a.NbPhase, 0, 41); }

// As with the activity kinds, the element for an id stands at id - 1, and readers index it this
// way after checking that the id is from 1 to 10. The item kind selects the vector in which a
// line's item is sought: products for 1, charges for 2, externalities for 3.
const std::array<VariationKind, 10>& variationKinds() {
    static const std::array<VariationKind, 10> kinds = {{
        {1, "V_TendPrixProd", &DataSet::V_TendPrixProd, false, 1},
        {2, "V_TendPrixCharge", &DataSet::V_TendPrixCharge, false, 2},
        {3, "V_ScenPrixProd", &DataSet::V_ScenPrixProd, false, 1},
        {4, "V_ScenPrixCharge", &DataSet::V_ScenPrixCharge, false, 2},
        {5, "V_TendQProd", &DataSet::V_TendQProd, true, 1},
        {6, "V_TendQCharge", &DataSet::V_TendQCharge, true, 2},
        {7, "V_ScenQProd", &DataSet::V_ScenQProd, true, 1},
        {8, "V_ScenQCharge", &DataSet::V_ScenQCharge, true, 2},
        {9, "V_TendQExt", &DataSet::V_TendQExt, true, 3},
        {10, "V_ScenQExt", &DataSet::V_ScenQExt, true, 3},
    }};
    return kinds;
}

}  // namespace activities

// Each step pairs a text, by which the drivers find it, with a function that runs it. A changed
// text is therefore a changed id, not just another log message.
GroupSteps activitySteps() {
    using namespace activities;
    GroupSteps g;
    auto& w = g.writers;
    // Here k refers to an element of the static array, so the captured address stays valid after
    // the loop. Taking a copy of the element instead would leave the step with a dangling pointer.
    for (const VariationKind& k : variationKinds())
        w.push_back({std::string("Alea_Categ") + k.vectorName, [k = &k](ExportRun& r) { writeVariationSets(r, *k); }});
    for (const VariationKind& k : variationKinds())
        w.push_back({std::string("Alea_Item") + k.vectorName, [k = &k](ExportRun& r) { writeVariationLines(r, *k); }});

    auto& rd = g.readers;
    // Each kind's categories (the species for perennials) and activities, then its
    // lines under the texts the drivers log for them; the drivers find the steps by
    // id, whatever their order here.
    struct KindSteps {
        int id;
        const char* categories[2];  // writer, reader
        const char* activities[2];
        std::string linePrefix;      // before the list number
        std::string perHectare;      // list 9; empty: the kind has none
        const char* lineReader;      // after "R_AteItem" and "R_AtePiedHa"
    };
    const KindSteps kindSteps[] = {
        {1, {"EcrireAte_CatAtelierV_CatCulture", "R_AteCatCulture"}, {"EcrireAte_AtelierAte_SousCategCULTURE", "R_AteCulture"},
         "EcrireAte_ItemV_Culture", "EcrireAte_ItemItemPiedHaV_Culture9", "Culture"},
        {2, {"EcrireAte_CatAtelierV_CatAnimaux", "R_AteCatAnimaux"}, {"EcrireAte_AtelierAte_SousCategANIMAUX", "R_AteAnimaux"},
         "EcrireAte_ItemV_Animaux", "", "Animaux"},
        {3, {"EcrireAte_CatPerenne", "LireR_Ate_CatPerenne"}, {"EcrireAte_AtelierAte_SousCategV_Perenne", "LireR_Ate_Atelier"},
         "EcrireAte_ItemPer", "EcrireAte_ItemPiedHaPer9", "Perenne"},
        {4, {"EcrireAte_CatAtelierV_CatVivrier", "R_AteCatVivrier"}, {"EcrireAte_AtelierAte_SousCategVIVRIER", "R_AteVivrier"},
         "EcrireAte_ItemV_Vivrier", "EcrireAte_ItemItemPiedHaV_Vivrier9", "Vivrier"},
    };
    for (const KindSteps& s : kindSteps) {
        const ActivityKind* kind = &activityKind(s.id);  // static, captured by address
        // Species have a single vector of their own, so their two steps need no kind.
        if (kind->categories) {
            w.push_back({s.categories[0], [kind](ExportRun& r) { writeActivityCategories(r, *kind); }});
            rd.push_back({s.categories[1], [kind](ImportRun& r) { readActivityCategories(r, *kind); }});
        } else {
            w.push_back({s.categories[0], [](ExportRun& r) { writeSpecies(r); }});
            rd.push_back({s.categories[1], [](ImportRun& r) { readSpecies(r); }});
        }
        w.push_back({s.activities[0], [kind](ExportRun& r) { writeActivities(r, *kind); }});
        rd.push_back({s.activities[1], [kind](ImportRun& r) { readActivities(r, *kind); }});
        // Lines are read in one step for each kind but written in one step for each list.
        rd.push_back({std::string("R_AteItem") + s.lineReader, [kind](ImportRun& r) { readActivityLines(r, *kind); }});
        rd.push_back({std::string("R_AtePiedHa") + s.lineReader, [kind](ImportRun& r) { readPlantsPerHectare(r, *kind); }});
        // The list number completes the id: for crops these are EcrireAte_ItemV_Culture1 to
        // EcrireAte_ItemV_Culture4.
        for (int list : {1, 2, 3, 4})
            w.push_back({s.linePrefix + std::to_string(list), [kind, list](ExportRun& r) { writeActivityLines(r, *kind, list); }});
        // This also skips lists 10 and 11 below, so animals write lists 1 to 4 only, although
        // their readers are all registered above.
        if (s.perHectare.empty()) continue;
        w.push_back({s.perHectare, [kind](ExportRun& r) { writePlantsPerHectare(r, *kind); }});
        for (int list : {10, 11})
            w.push_back({s.linePrefix + std::to_string(list), [kind, list](ExportRun& r) { writeActivityLines(r, *kind, list); }});
    }
    w.push_back({"EcrirePhase", [](ExportRun& r) { writeSpeciesPhases(r); }});
    // This step works on the data set in memory and takes no writer. It appears among the readers
    // too, under the same text, since imported charges need their links as well.
    w.push_back({"AdresseChFVol", [](ExportRun& r) { linkVolumeCharges(r.data); }});
    w.push_back({"EcrireRepart", [](ExportRun& r) { writeDistributionKeys(r); }});
    for (const ActivityKind& k : activityKinds())
        w.push_back({"EcrireAte_BesTrav" + std::to_string(k.id), [k = &k](ExportRun& r) { writeLabourNeeds(r, *k); }});
    // One step covers three kinds, and its text names them; animals, kind 2, write no advances.
    // The immobilised production below follows the same pattern.
    w.push_back({"EcrireAte_Avance 1 3 et 4", [](ExportRun& r) {
                     for (int id : {1, 3, 4}) writeAdvances(r, activityKind(id));
                 }});
    w.push_back({"EcrireAte_Immo 1 3 et 4", [](ExportRun& r) {
                     for (int id : {1, 3, 4}) writeImmobilisedProduction(r, activityKind(id));
                 }});

    // From here on the readers take no kind: a single step handles its table for the whole group.
    rd.push_back({"LireR_Ate_BesTrav", [](ImportRun& r) { readLabourNeeds(r); }});
    rd.push_back({"LireR_Ate_Avance", [](ImportRun& r) { readAdvances(r); }});
    rd.push_back({"LireR_Ate_Immo", [](ImportRun& r) { readImmobilisedProduction(r); }});
    rd.push_back({"AdresseChFVol", [](ImportRun& r) { linkVolumeCharges(r.data); }});
    rd.push_back({"LireR_AleaCateg", [](ImportRun& r) { readVariationSets(r); }});
    rd.push_back({"LireR_AleaItem", [](ImportRun& r) { readVariationLines(r); }});
    rd.push_back({"LireR_Repart", [](ImportRun& r) { readDistributionKeys(r); }});

    // Kept apart from the readers because it concerns all the vectors of the group, whose highest
    // numbers are known only once they are filled.
    g.raiseNextNumbers = [](DataSet& d) { raiseActivityNumbers(d); };
    return g;
}

}  // namespace tarvel::access
