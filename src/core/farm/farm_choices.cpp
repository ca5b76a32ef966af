#include "farm/farm_choices.h"

#include <optional>

#include "common/dialogs.h"
#include "farm/farm_entry.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_Categorie.h"
#include "model/CL_EnCours.h"
#include "model/CL_Espece.h"
#include "model/CL_Formule.h"
#include "model/CL_Immo.h"
#include "model/CL_Item.h"
#include "model/CL_PolStock.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"
#include "model/held_records.h"

namespace tarvel::farm {

namespace {

using Kind = ChoiceResult::Kind;

constexpr const char* kNew = "[...]";

void tell(const char* text, const char* caption, Dialogs::Icon icon) {
    dialogs().message(text, caption, Dialogs::Buttons::Ok, icon);
}

// The nature code a formula section gives its lines, and the manager its "[...]" opens.
int formulaNature(int s) {
    switch (s) {
    case section::Products: return 0;
    case section::Charges: return 1;
    case section::StructureCharges: return 9;
    case section::FamilyReceipts: return 10;
    case section::FamilyExpenses: return 11;
    case section::MiscReceipts: return 5;
    case section::MiscExpenses: return 6;
    default: return -1;
    }
}

// The manager a "[...]" entry opens, by section; -1 where the section has no choice.
int managerNature(int s) {
    switch (s) {
    case section::Crops: return 15;
    case section::Animals: return 14;
    case section::Variables: return 119;
    case section::Perennials: return 16;
    case section::Pluriannuals: return 17;
    case section::InitialStocks:
    case section::StockPolicies: return 0;
    default: return formulaNature(s);
    }
}

// The row's object for a choice: an existing one after "A Remplacer ?" (null on
// No), marked 'M' unless new; else a new one, status 'N', owned by the row.
template <class T>
T* objectToChoose(FarmGrid& grid, int row) {
    if (CL_0* o = grid.object(row)) {
        const model::DataWatch watch = grid.data ? model::DataWatch(*grid.data) : model::DataWatch();
        if (dialogs().message(kReplaceQuestion, kReplaceCaption, Dialogs::Buttons::YesNo, Dialogs::Icon::Question) !=
            Dialogs::Answer::Yes)
            return nullptr;
        // The row's record may have gone while the question stood open: nothing is chosen.
        if (grid.data && watch.changed(*grid.data)) return nullptr;
        char& status = statusOf(grid.section, *o);
        if (status != 'N') status = 'M';
        return static_cast<T*>(o);
    }
    return pickIntoRow(grid, row, new T);
}

ChoiceResult chosen() {
    ChoiceResult r;
    r.kind = Kind::Chosen;
    r.modified = true;
    r.addRow = true;
    r.nextRow = true;
    return r;
}

bool validRow(const FarmGrid& grid, int row) { return row >= 1 && row < grid.rowCount(); }

ChoiceResult refused() {
    ChoiceResult r;
    r.kind = Kind::Refused;
    return r;
}

// The common choice: the row's object made or confirmed, linked to the element,
// the element's name in column 2 and, when given, its second text in column 3.
template <class T, class Link>
ChoiceResult chooseObject(FarmGrid& grid, int row, const std::string& name, const std::optional<std::string>& second,
                          Link link) {
    if (!validRow(grid, row)) return {};
    T* o = objectToChoose<T>(grid, row);
    if (!o) return {};
    link(*o);
    grid.set(2, row, name);
    if (second) grid.set(3, row, *second);
    return chosen();
}

}  // namespace

int trouveFamille(const CL_Item& item, const DataSet& data) {
    const std::pair<const CL_Vecteur<CL_Categorie>*, int> families[] = {
        {&data.V_CatProduit, 0}, {&data.V_CatCharge, 1}, {&data.V_CatChStruct, 9},
        {&data.V_CatDepDiv, 6},  {&data.V_CatRecDiv, 5},
    };
    for (const auto& [categories, nature] : families)
        if (item.Categorie && categories->indexOf(item.Categorie) >= 0) return nature;
    tell(kFamilyNotFound, "", Dialogs::Icon::Warning);
    return 0;
}

ChoiceResult ChoixAtelier(FarmGrid& grid, int row, CL_Atelier& activity) {
    return chooseObject<CL_Valeur>(grid, row, activity.Nom, categoryName(activity.Categorie), [&](CL_Valeur& line) {
        line.Atelier = &activity;
        line.NoAtelier = activity.No;
    });
}

ChoiceResult ChoixPerenne(FarmGrid& grid, int row, CL_Atelier& activity) {
    const std::string species = activity.Espece ? activity.Espece->Nom : std::string();
    return chooseObject<CL_Verger>(grid, row, activity.Nom, species, [&](CL_Verger& planting) {
        planting.Atelier = &activity;
        planting.NoAtelier = activity.No;
        planting.Espece = activity.Espece;
        planting.NoEspece = activity.Espece ? activity.Espece->No : activity.NoEspece;
    });
}

ChoiceResult ChoixPluriannuelle(FarmGrid& grid, int row, CL_Atelier& activity) {
    return chooseObject<CL_Verger>(grid, row, activity.Nom, categoryName(activity.Categorie), [&](CL_Verger& planting) {
        planting.Atelier = &activity;
        planting.NoAtelier = activity.No;
    });
}

ChoiceResult ChoixVariable(FarmGrid& grid, int row, CL_Item& item) {
    return chooseObject<CL_Valeur>(grid, row, item.Nom, categoryName(item.Categorie), [&](CL_Valeur& line) {
        line.Variable = &item;
        line.NoVariable = item.No;
        // A variable row names no activity, as reading the file gives it.
        line.Atelier = nullptr;
        line.NoAtelier = -1;
    });
}

namespace {

// A formula line of the row takes the item: computed lines are refused; an
// existing line keeps its formulas and values, only the item changes.
ChoiceResult chooseFormulaLine(FarmGrid& grid, int row, CL_Item& item, int nature) {
    if (const auto* existing = grid.objectAs<CL_Formule>(row); existing && existing->Origine == 'C') {
        tell(kComputedText, kComputedCaption, Dialogs::Icon::Error);
        return refused();
    }
    return chooseObject<CL_Formule>(grid, row, item.Nom, categoryName(item.Categorie), [&](CL_Formule& line) {
        line.Item = &item;
        line.No = item.No;
        line.Nature = nature;
    });
}

// The row's fixed asset or small-equipment line takes the rate, shown in `col`.
template <class T>
ChoiceResult chooseRate(FarmGrid& grid, int row, int col, CL_Tva& rate) {
    auto* line = validRow(grid, row) ? grid.objectAs<T>(row) : nullptr;
    if (!line) return {};
    char& status = statusOf(*line);
    if (status != 'N') status = 'M';
    line->NoTva = rate.No;
    line->Tva = &rate;
    grid.set(col, row, rate.Nom);
    // Shown changed, or a store would think nothing changed.
    ChoiceResult r;
    r.kind = Kind::Chosen;
    r.modified = true;
    return r;
}

constexpr int kExternalityManager = 3;
constexpr int kAssetVatColumn = 7;
constexpr int kSmallEquipmentVatColumn = 4;

}  // namespace

ChoiceResult ChoixItemFormule(FarmGrid& grid, int row, CL_Item& item) {
    return chooseFormulaLine(grid, row, item, formulaNature(grid.section));
}

int externalityCategory(int s) {
    if (s == section::NegativeExternalities) return kCatExternaliteNegative;
    if (s == section::PositiveExternalities) return kCatExternalitePositive;
    return -1;
}

bool listPickerSection(int s) {
    return externalityCategory(s) >= 0 || s == section::Assets || s == section::SmallEquipment;
}

ChoiceResult ChoixFormuleItem(FarmGrid& grid, int row, CL_Item& externality) {
    // The externality's nature follows its section: 4 negative, 3 positive.
    const int nature = grid.section == section::NegativeExternalities ? 4 : 3;
    ChoiceResult r = chooseFormulaLine(grid, row, externality, nature);
    r.nextRow = false;
    return r;
}

ChoiceResult ChoixTvaImmo(FarmGrid& grid, int row, CL_Tva& rate) {
    return chooseRate<CL_Immo>(grid, row, kAssetVatColumn, rate);
}

ChoiceResult ChoixTvaPetit(FarmGrid& grid, int row, CL_Tva& rate) {
    return chooseRate<CL_Petit>(grid, row, kSmallEquipmentVatColumn, rate);
}

bool listEntryGone(const ListEntry& entry, const DataSet& data) {
    return (entry.item && !model::foundAgain(data, entry.item, entry.recordId)) ||
           (entry.rate && !model::foundAgain(data, entry.rate, entry.recordId));
}

ChoiceResult chooseFromList(FarmGrid& grid, int col, int row, const ListEntry& entry) {
    const int s = grid.section;
    if (!listPickerSection(s)) return {};
    const bool externality = externalityCategory(s) >= 0;
    const int column = s == section::Assets           ? kAssetVatColumn
                       : s == section::SmallEquipment ? kSmallEquipmentVatColumn
                                                      : 2;
    if (col != column) return {};
    if (entry.text == kNew) {
        ChoiceResult r;
        r.kind = Kind::OpenManager;
        r.nature = externality ? kExternalityManager : -1;
        r.vatManager = !externality;
        return r;
    }
    if (externality) return entry.item ? ChoixFormuleItem(grid, row, *entry.item) : ChoiceResult{};
    if (!entry.rate) return {};
    return s == section::Assets ? ChoixTvaImmo(grid, row, *entry.rate) : ChoixTvaPetit(grid, row, *entry.rate);
}

ChoiceResult ChoixEnCours(FarmGrid& grid, int row, CL_Item& item, const DataSet& data) {
    return chooseObject<CL_EnCours>(grid, row, item.Nom, std::nullopt, [&](CL_EnCours& line) {
        line.Item = &item;
        line.NoItem = item.No;
        line.NoFamille = trouveFamille(item, data);
    });
}

ChoiceResult ChoixStockIni(FarmGrid& grid, int row, CL_Item& product) {
    if (!validRow(grid, row)) return {};
    if (row % 2 == 0) {
        tell(kCostPriceRow, "", Dialogs::Icon::Warning);
        return refused();
    }
    const bool fresh = grid.object(row) == nullptr;
    auto* stock = objectToChoose<CL_StockIni>(grid, row);
    if (!stock) return {};
    stock->Item = &product;
    stock->NoItem = product.No;
    grid.set(2, row, product.Nom);
    if (fresh) {
        grid.set(0, row, std::to_string((row + 1) / 2));
        grid.setRowCount(grid.rowCount() + 2);
        grid.set(2, row + 1, kCostPriceLabel);
    }
    // The cursor stays and no row is added; the change is still shown, or a store
    // would think nothing changed and drop the choice.
    ChoiceResult r;
    r.kind = Kind::Chosen;
    r.modified = true;
    return r;
}

ChoiceResult ChoixPolStock(FarmGrid& grid, int row, CL_Item& product) {
    if (!validRow(grid, row)) return {};
    auto* policy = grid.objectAs<CL_PolStock>(row);
    if (!policy) policy = pickIntoRow(grid, row, new CL_PolStock);
    policy->Raz();
    policy->Item = &product;
    policy->NoItem = product.No;
    stockPolicyToGrid(*policy, grid, row);
    ChoiceResult r;
    r.kind = Kind::Chosen;
    r.modified = true;
    r.addRow = true;
    return r;
}

ChoiceResult chooseInGrid(FarmGrid& grid, int col, int row, const PickedNode& node, const DataSet& data) {
    const int s = grid.section;
    const bool formula = formulaNature(s) >= 0;
    const bool known = s == section::Crops || s == section::Animals || s == section::Perennials ||
                       s == section::Variables || formula || s == section::Debts || s == section::Receivables ||
                       s == section::Pluriannuals || s == section::InitialStocks || s == section::StockPolicies;
    if (!known) {
        tell(kNoChoice, "", Dialogs::Icon::Warning);
        return refused();
    }
    ChoiceResult result = [&]() -> ChoiceResult {
        if (s != section::StockPolicies && col != 2) return {};
        if (node.text == kNew) {
            const bool outstanding = s == section::Debts || s == section::Receivables;
            const int nature = outstanding ? node.familyNature : managerNature(s);
            if (nature < 0) {
                tell(kNoFamily, "", Dialogs::Icon::Warning);
                return refused();
            }
            ChoiceResult r;
            r.kind = Kind::OpenManager;
            r.nature = nature;
            return r;
        }
        if (s == section::Debts || s == section::Receivables) {
            if (node.level != 2) {
                tell(kNotAnItem, "", Dialogs::Icon::Warning);
                return refused();
            }
            return node.item && !node.hasChildren ? ChoixEnCours(grid, row, *node.item, data) : ChoiceResult{};
        }
        if (node.hasChildren) return {};
        switch (s) {
        case section::Crops:
        case section::Animals: return node.activity ? ChoixAtelier(grid, row, *node.activity) : ChoiceResult{};
        case section::Perennials: return node.activity ? ChoixPerenne(grid, row, *node.activity) : ChoiceResult{};
        case section::Pluriannuals:
            return node.activity ? ChoixPluriannuelle(grid, row, *node.activity) : ChoiceResult{};
        case section::Variables: return node.item ? ChoixVariable(grid, row, *node.item) : ChoiceResult{};
        case section::InitialStocks: return node.item ? ChoixStockIni(grid, row, *node.item) : ChoiceResult{};
        case section::StockPolicies: return node.item ? ChoixPolStock(grid, row, *node.item) : ChoiceResult{};
        default: return node.item ? ChoixItemFormule(grid, row, *node.item) : ChoiceResult{};
        }
    }();
    if (formula) result.clearMemo = true;
    return result;
}

}  // namespace tarvel::farm
