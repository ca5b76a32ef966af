/*
 * Builds printable lists in two steps. The Imp functions walk the groups in order and collect a
 * flat run of typed lines in an ItemListPrintout, then itemListBands turns each line into the
 * label texts its form shows. Item and activity lines keep only pointers into the model, so the
 * model objects must stay alive and in place until the bands are made. The captions are resolved
 * apart from this, from one table that both ItemListTexts::current and captionKeys read.
 */
#include "output/item_list_printout.h"

#include <utility>

#include "common/CL_Trad.h"
#include "common/numbers.h"
#include "model/CL_Atelier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Espece.h"
#include "model/CL_Item.h"
#include "model/CL_SystemeUnite.h"
#include "model/CL_Tva.h"

namespace tarvel::output {

// Its own namespace: the names below meet those of other files in a unity batch.
namespace item_lists {
namespace {

constexpr std::string_view kNamesSection = "QRCatNom", kVatSection = "QRCatNomTva", kUnitsSection = "QRCatNomUnite",
                           kAllSection = "QRCatTout", kMemoSection = "QRMemo";

// A template because the item vectors differ in element type while AjoutItem takes each element as
// a CL_Item. Membership is decided by the category's address, not its name, so two categories with
// equal names stay apart and an item whose category is not in the vector is not listed.
template <class Item>
std::optional<ItemListPrintout> itemsByCategory(ItemListForm form, const std::string& farmName,
                                                const std::string& title, const CL_Vecteur<Item>& items,
                                                const CL_Vecteur<CL_Categorie>& categories) {
    // No categories means no printout, even if there are items; categories without items still
    // give a printout made of titles.
    if (categories.Nbelt == 0) return std::nullopt;
    ItemListPrintout p;
    p.form = form;
    p.NomAgri = farmName;
    p.TitreEtat = title;
    for (const CL_Categorie* category : categories) {
        p.AjoutCategorie(category->Nom);
        for (const Item* item : items)
            if (item->Categorie == category) p.AjoutItem(*item);
    }
    return p;
}

// Activities under the groups (categories, species) they belong to, the names form.
template <class Group, class GroupOf>
std::optional<ItemListPrintout> activitiesBy(const std::string& farmName, const std::string& title,
                                             const CL_Vecteur<CL_Atelier>& activities,
                                             const CL_Vecteur<Group>& groups, GroupOf groupOf) {
    if (groups.Nbelt == 0) return std::nullopt;
    // The form stays at its default, Names, the one form for which itemListBands prints activity
    // lines.
    ItemListPrintout p;
    p.NomAgri = farmName;
    p.TitreEtat = title;
    for (const Group* g : groups) {
        p.AjoutCategorie(g->Nom);
        // groupOf yields an untyped address, which lets one comparison serve categories and
        // species. An activity with a null group matches none and is left out.
        for (const CL_Atelier* a : activities)
            if (groupOf(*a) == g) p.AjoutAtelier(*a);
    }
    return p;
}

// A caption of a section of the caption table while the program runs; the
// fallback before the tables are read or when the key is missing.
std::string sectionCaption(std::string_view section, std::string_view key, const std::string& fallback) {
    // LesProg is consulted only while captions are the loaded kind; otherwise its texts are not
    // taken for captions.
    if (!Trad || Trad->LoadedKind != "Caption") return fallback;
    auto s = Trad->LesProg.find(std::string(section));
    if (s == Trad->LesProg.end()) return fallback;
    auto k = s->second.find(std::string(key));
    // An empty text counts as missing, so a blank entry in the table cannot blank out a caption.
    return k == s->second.end() || k->second.empty() ? fallback : k->second;
}

// Every caption the lists print: its field, where the tables keep it and, for the
// shared ones, the translation object's field.
struct Caption {
    // A pointer to member lets one loop fill every field of ItemListTexts.
    std::string ItemListTexts::*field;
    std::string_view section, key;
    std::string CL_Trad::*shared = nullptr;
};

// The section "CL_Trad" marks a shared caption: such a row needs its fourth member, since
// current() reads that instead of looking up the section. Adding a row here is enough for
// current() to fill the field.
const Caption kCaptions[] = {
    {&ItemListTexts::namesCaption, kNamesSection, "LC_QRCatNomFrm"},
    {&ItemListTexts::vatCaption, kVatSection, "LC_QRCatNomTvaFrm"},
    {&ItemListTexts::unitsCaption, kUnitsSection, "LC_QRCatNomUniteFrm"},
    {&ItemListTexts::allCaption, kAllSection, "LC_QRCatToutFrm"},
    {&ItemListTexts::memoCaption, kMemoSection, "LC_QRMemoFrm"},
    {&ItemListTexts::farmLevel, kUnitsSection, "LC_Expl"},
    {&ItemListTexts::regionLevel, kUnitsSection, "LC_Region"},
    {&ItemListTexts::name, "CL_Trad", "LC_Nom", &CL_Trad::LC_Nom},
    {&ItemListTexts::vat, "CL_Trad", "LC_BtBnTva", &CL_Trad::LC_BtBnTva},
    {&ItemListTexts::units, "CL_Trad", "LC_BtBnUnite", &CL_Trad::LC_BtBnUnite},
    {&ItemListTexts::activityLevel, "CL_Trad", "LC_AtelierFrm", &CL_Trad::LC_AtelierFrm},
    {&ItemListTexts::price, "CL_Trad", "LC_GBPrix", &CL_Trad::LC_GBPrix},
};

std::string unitOf(const CL_SystemeUnite* s, std::string CL_SystemeUnite::*unit) {
    return s ? s->*unit : std::string();
}

}  // namespace
}  // namespace item_lists

// Natures outside the cases, such as 2 or 7, give no form, so the result must be tested before a
// list is built with it.
std::optional<ItemListForm> itemListFormOfNature(int nature) {
    switch (nature) {
        case 0:
        case 1: return ItemListForm::All;
        case 3:
        case 4:
        case 119: return ItemListForm::NamesUnits;
        case 5:
        case 6:
        case 9:
        case 10:
        case 11: return ItemListForm::NamesVat;
        case 8:
        case 45: return ItemListForm::Names;
        default: return std::nullopt;
    }
}

// The name is copied, so a title line does not depend on the category afterwards.
void ItemListPrintout::AjoutCategorie(const std::string& name) {
    ItemListLine l;
    l.Genre = ItemListLine::Category;
    l.Texte = name;
    lines.push_back(std::move(l));
}

// Only the address is stored; the item must outlive the line.
void ItemListPrintout::AjoutItem(const CL_Item& item) {
    ItemListLine l;
    l.Genre = ItemListLine::Item;
    l.item = &item;
    lines.push_back(std::move(l));
}

void ItemListPrintout::AjoutAtelier(const CL_Atelier& activity) {
    ItemListLine l;
    l.Genre = ItemListLine::Activity;
    l.activity = &activity;
    lines.push_back(std::move(l));
}

std::optional<ItemListPrintout> ImpItems(ItemListForm form, const std::string& farmName, const std::string& title,
                                         const CL_Vecteur<CL_Item>& items,
                                         const CL_Vecteur<CL_Categorie>& categories) {
    return item_lists::itemsByCategory(form, farmName, title, items, categories);
}

std::optional<ItemListPrintout> ImpItems(ItemListForm form, const std::string& farmName, const std::string& title,
                                         const CL_Vecteur<CL_Bestiaux>& items,
                                         const CL_Vecteur<CL_Categorie>& categories) {
    return item_lists::itemsByCategory(form, farmName, title, items, categories);
}

std::optional<ItemListPrintout> ImpAteliers(const std::string& farmName, const std::string& title,
                                            const CL_Vecteur<CL_Atelier>& activities,
                                            const CL_Vecteur<CL_Categorie>& categories) {
    return item_lists::activitiesBy(farmName, title, activities, categories,
                                    [](const CL_Atelier& a) -> const void* { return a.Categorie; });
}

std::optional<ItemListPrintout> ImpEspeces(const std::string& farmName, const std::string& title,
                                           const CL_Vecteur<CL_Atelier>& activities,
                                           const CL_Vecteur<CL_Espece>& species) {
    // Grouping uses the Espece pointer, so an activity without a species does not appear under any
    // title.
    return item_lists::activitiesBy(farmName, title, activities, species,
                                    [](const CL_Atelier& a) -> const void* { return a.Espece; });
}

// Gives exactly one band per line, in the same order, so band i always belongs to line i. The
// bands own copies of their texts and no longer need the model or the currency.
std::vector<ItemListBand> itemListBands(const ItemListPrintout& printout, const CL_SystemeUnite* currency) {
    using item_lists::unitOf;
    const ItemListForm form = printout.form;
    const bool units = form == ItemListForm::NamesUnits || form == ItemListForm::All;
    const bool vat = form == ItemListForm::NamesVat || form == ItemListForm::All;
    std::vector<ItemListBand> bands;
    bands.reserve(printout.lines.size());
    // Category and empty lines clear it and items set it, but activities leave it alone. With the
    // lines category, item with Supprimable 0, activity on the names form, the activity's band
    // also carries "*".
    std::string sup;  // the label keeps its text from one band to the next
    for (const ItemListLine& line : printout.lines) {
        ItemListBand b;
        switch (line.Genre) {
            case ItemListLine::Empty: sup.clear(); break;
            case ItemListLine::Category:
                sup.clear();
                b.NomPro = line.Texte;
                b.bold = true;
                break;
            case ItemListLine::Item: {
                const CL_Item& item = *line.item;
                // Only the value 1 removes the star; any other value prints it.
                sup = item.Supprimable == 1 ? "" : "*";
                b.NomPro = item.Nom;
                b.left = ItemListBand::kMemberLeft;
                if (units) {
                    b.UUt = unitOf(item.Systeme, &CL_SystemeUnite::UUt);
                    b.UTrans = unitOf(item.Systeme, &CL_SystemeUnite::UTrans);
                    b.UGlobal = unitOf(item.Systeme, &CL_SystemeUnite::UGlobal);
                }
                if (form == ItemListForm::All) {
                    b.PrixPro = numbers::formatNumber(item.Prix, 2);
                    // The currency gives the part before the slash and the item's own system the
                    // part after: "EUR" and "kg" make "EUR / kg". A null system leaves its side
                    // empty, here " / kg" without a currency.
                    b.UnPro = unitOf(currency, &CL_SystemeUnite::UTrans) + " / " +
                              unitOf(item.Systeme, &CL_SystemeUnite::UTrans);
                }
                // The label takes the name of the rate; an item without one leaves it empty.
                if (vat && item.Tva) b.TauxTva = item.Tva->Nom;
                break;
            }
            case ItemListLine::Activity:
                if (form == ItemListForm::Names) {
                    b.NomPro = line.activity->Nom;
                    b.left = ItemListBand::kMemberLeft;
                    break;
                }
                [[fallthrough]];
            default:
                // Printing what the labels held before would repeat another line.
                b.forgotten = true;
                // Added here and not after the switch, so that Sup stays empty too, while the band
                // still keeps its place in the order.
                bands.push_back(std::move(b));
                continue;
        }
        b.Sup = sup;
        bands.push_back(std::move(b));
    }
    return bands;
}

// The switch has no default, which lets a compiler warn when a new form is not handled; Names
// leaves by the final return.
const std::string& ItemListTexts::caption(ItemListForm form) const {
    switch (form) {
        case ItemListForm::NamesVat: return vatCaption;
        case ItemListForm::NamesUnits: return unitsCaption;
        case ItemListForm::All: return allCaption;
        case ItemListForm::Names: break;
    }
    return namesCaption;
}

// Starts from the French member defaults and passes each field's present text as its own fallback.
// Without a caption for LC_Expl, for instance, farmLevel remains "Expl.".
ItemListTexts ItemListTexts::current() {
    ItemListTexts t;
    for (const item_lists::Caption& c : item_lists::kCaptions)
        t.*c.field = c.section == "CL_Trad" ? sharedOr(c.shared, t.*c.field)
                                            : item_lists::sectionCaption(c.section, c.key, t.*c.field);
    return t;
}

// Shared captions are skipped because they belong to no form's section. The seven other table rows
// plus the six label keys below make 13 pairs, whose views point at string literals and so stay
// valid after the return.
std::vector<std::pair<std::string_view, std::string_view>> ItemListTexts::captionKeys() {
    std::vector<std::pair<std::string_view, std::string_view>> keys;
    for (const item_lists::Caption& c : item_lists::kCaptions)
        if (c.section != "CL_Trad") keys.emplace_back(c.section, c.key);
    // The labels each printed band overwrites are in the tables too, as the forms list them.
    keys.emplace_back(item_lists::kNamesSection, "LC_Sup");
    // These keys have no field in ItemListTexts, hence no row in kCaptions, and must be added by
    // hand.
    for (std::string_view key : {"LC_UUt", "LC_UTrans", "LC_UGlobal"}) keys.emplace_back(item_lists::kUnitsSection, key);
    for (std::string_view key : {"LC_PrixPro", "LC_UnPro"}) keys.emplace_back(item_lists::kAllSection, key);
    return keys;
}

}  // namespace tarvel::output
