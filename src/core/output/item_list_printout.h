#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/CL_Vecteur.h"

struct CL_Atelier;
struct CL_Bestiaux;
struct CL_Categorie;
struct CL_Espece;
struct CL_Item;
struct CL_SystemeUnite;

// The printed lists of the dictionary by category: the items of one kind, the
// activities of one nature, the perennial activities by species; and the memo, a
// free text under a title. Built here as data; the page layout prints them.
namespace tarvel::output {

// The four list forms: names only, with the VAT rate, with the units, with the
// units, price and VAT rate.
enum class ItemListForm { Names, NamesVat, NamesUnits, All };

// The form the item category manager prints a nature's items on; none for a
// nature without a list.
std::optional<ItemListForm> itemListFormOfNature(int nature);

// One print line: a category (or species) title, an item or an activity; the
// blank line is never built but printed like the others.
struct ItemListLine {
    enum Kind { Empty = 0, Category = 1, Item = 2, Activity = 3 };
    int Genre = Empty;
    std::string Texte;                  // the category's or species' name
    const CL_Item* item = nullptr;      // kind 2
    const CL_Atelier* activity = nullptr;  // kind 3
};

// A list ready to print: the form, the farm line, the title and the lines.
struct ItemListPrintout {
    ItemListForm form = ItemListForm::Names;
    std::string NomAgri;
    std::string TitreEtat;
    std::vector<ItemListLine> lines;

    void AjoutCategorie(const std::string& name);
    void AjoutItem(const CL_Item& item);
    void AjoutAtelier(const CL_Atelier& activity);
    void VideLignes() { lines.clear(); }
};

// Each category in vector order with its title line, then its elements in the
// element vector's order; a category without elements keeps its title. None when
// the category (species) vector is empty: nothing is printed then.
std::optional<ItemListPrintout> ImpItems(ItemListForm form, const std::string& farmName, const std::string& title,
                                         const CL_Vecteur<CL_Item>& items, const CL_Vecteur<CL_Categorie>& categories);
std::optional<ItemListPrintout> ImpItems(ItemListForm form, const std::string& farmName, const std::string& title,
                                         const CL_Vecteur<CL_Bestiaux>& items,
                                         const CL_Vecteur<CL_Categorie>& categories);
// Activities by category, and perennial activities by species, on the names form.
std::optional<ItemListPrintout> ImpAteliers(const std::string& farmName, const std::string& title,
                                            const CL_Vecteur<CL_Atelier>& activities,
                                            const CL_Vecteur<CL_Categorie>& categories);
std::optional<ItemListPrintout> ImpEspeces(const std::string& farmName, const std::string& title,
                                           const CL_Vecteur<CL_Atelier>& activities,
                                           const CL_Vecteur<CL_Espece>& species);

// Said for a line a form does not print; the printout goes on.
inline constexpr std::string_view kItemListForgotten = "Oubli QRProCharge Complete Donnees";

// The detail labels of one printed band.
struct ItemListBand {
    static constexpr int kTitleLeft = 0, kMemberLeft = 20;  // report pixels

    std::string Sup;  // "*": an item other data use, which cannot be deleted
    std::string NomPro;
    int left = kTitleLeft;
    bool bold = false;
    std::string UUt, UTrans, UGlobal;
    std::string PrixPro, UnPro;
    std::string TauxTva;
    bool forgotten = false;  // a line the form does not print: its band stays empty

    bool operator==(const ItemListBand&) const = default;
};

// The bands of a list in order, as its form fills them. `currency` is the
// currency unit system, whose farm-level unit names the prices.
std::vector<ItemListBand> itemListBands(const ItemListPrintout& printout, const CL_SystemeUnite* currency);

// The captions of the list forms and of the memo; French until translated.
struct ItemListTexts {
    std::string namesCaption = "Liste par cat\xE9gorie";                 // QRCatNom LC_QRCatNomFrm
    std::string vatCaption = "Liste par cat\xE9gorie avec TVA";          // QRCatNomTva LC_QRCatNomTvaFrm
    std::string unitsCaption = "Liste par cat\xE9gorie avec unit\xE9s";  // QRCatNomUnite LC_QRCatNomUniteFrm
    std::string allCaption = "Liste compl\xE8te par cat\xE9gorie";       // QRCatTout LC_QRCatToutFrm
    std::string memoCaption = "M\xE9mo";                                // QRMemo LC_QRMemoFrm
    std::string name = "Nom";                 // shared LC_Nom
    std::string vat = "Tva";                  // shared LC_BtBnTva
    std::string units = "Unit\xE9s";          // shared LC_BtBnUnite
    std::string farmLevel = "Expl.";          // QRCatNomUnite LC_Expl
    std::string activityLevel = "Atelier";    // shared LC_AtelierFrm
    std::string regionLevel = "R\xE9gion";    // QRCatNomUnite LC_Region
    std::string price = "Prix";               // shared LC_GBPrix

    const std::string& caption(ItemListForm form) const;

    // The texts of the language in use while the program runs (French without tables);
    // every form takes its own captions and those of the forms it derives from.
    static ItemListTexts current();
    // The caption keys of each section, for the checks of the tables.
    static std::vector<std::pair<std::string_view, std::string_view>> captionKeys();

    bool operator==(const ItemListTexts&) const = default;
};

// A free text under a title, one line per line of the text.
struct MemoPrintout {
    std::string NomAgri;
    std::string TitreEtat;
    std::vector<std::string> lines;
};

}  // namespace tarvel::output
