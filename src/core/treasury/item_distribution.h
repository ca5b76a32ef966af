#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/data_follow.h"
#include "model/held_records.h"
#include "treasury/table_texts.h"
#include "treasury/treasury_keys_grid.h"

struct CL_Agriculteur;
struct CL_AgriRes;
struct CL_Categorie;
struct CL_ItemRepart;
struct CL_QuanVal;
struct DataSet;

namespace tarvel {
class Dialogs;
}

namespace tarvel::treasury {

// Nature codes of the result lines, as their distribution records carry them.
namespace nature {
inline constexpr int Produit = 0, Charge = 1, ExtPos = 3, ExtNeg = 4, RecDiv = 5, DepDiv = 6, ChStruct = 9,
                     RecFam = 10, DepFam = 11, Animaux = 45, PetitMateriel = 148;
}  // namespace nature

// The distribution records of one farm's result lines while the treasury window is
// open on it. Linking gives every line the treasury spreads the record of its pair
// (item number, nature): one of the farm's records, or one made during this opening.
// Records made here stay owned here until the store moves those a line uses into the
// farm; whatever no line uses any more is freed then, and the links to it cleared.
// The data set given to open must outlive the object.
class ItemDistribution {
public:
    // The treasury window's texts; a key the lookup does not give keeps its French text.
    struct Texts {
        std::string choixAgri = "Cette exploitation n'a pas de r\xe9sultats : calculez-la d'abord";
        std::string standard = "Standard";
        std::string aucun = "Aucun petit mat\xe9riel";

        // Section "TresoFrm": "L_ChoixAgri", "L_Standard", "L_Aucun".
        using Lookup = TableLookup;
        static Texts fromTables(const Lookup& lookup);
    };
    Texts texts;

    ItemDistribution() = default;
    ItemDistribution(const ItemDistribution&) = delete;
    ItemDistribution& operator=(const ItemDistribution&) = delete;
    // Frees the records made here; the farm's lines lose their links to them when the
    // farm is still in its data set.
    ~ItemDistribution();

    // A new opening on a farm of the data set: the records made by the previous
    // opening and never stored are freed.
    void open(DataSet& data, CL_Agriculteur& farm);

    // Links every line of the farm's results that the treasury spreads (products,
    // charges, structure charges, miscellaneous and family receipts and expenses,
    // externalities, herd sales and purchases rebuilt from the herds, and the
    // small-equipment line when the farm has its rows). Records made earlier in the
    // same opening are found again, so linking after a new calculation keeps every key
    // given since the opening. False, with nothing linked, when the farm has no results.
    bool LierItemRepart();

    // Whether the farm's results were computed again since they were linked (or never
    // linked, or put aside since): a line then lacks its record until LierItemRepart runs.
    bool needsLinking() const;

    // The record of the pair: the farm's first, else one made in this opening, else a
    // new one without keys (made here, not yet in the farm).
    CL_ItemRepart* TrouveItemRepart(int noItem, int natureCode);
    // The first record of that nature whatever its item, or null.
    CL_ItemRepart* TrouveItemRepartNature(int natureCode);

    // Rebuilds the herd sales and purchases lines of the farm's results: one line per
    // animal line of each herd that sells (buys) in some year, the animal kind as its
    // item, heads as quantities. Nothing happens without results.
    static void LignesTroupeau(CL_Agriculteur& farm);

    // The farm's records become those of its lines, in the order of the lists
    // (products, herd sales, herd purchases, charges, structure charges, miscellaneous
    // and family receipts and expenses, negative then positive externalities, then
    // small equipment when the farm has its rows), each once, numbered from 0. The
    // records no line uses are freed. Lines computed again since they were linked are
    // linked again first, by item; a farm without results keeps its records, and
    // takes those of this opening that hold a key. The data file is not written here.
    void StockerItemRepart();

    // The key category every key needs: when the data set has none, one named `name`
    // is made with the next number. The first category otherwise.
    static CL_Categorie* categorieStandard(DataSet& data, const std::string& name);

    // The window's activation. A new opening (after clearOpening) links the farm's
    // records, clears the changed flag and makes the standard key category when the
    // data have none; a farm without results is told and nothing is linked, so the next
    // activation tries again. Activating the same opening again links once more only
    // when the results were computed since. False when nothing is linked.
    bool activate(DataSet& data, CL_Agriculteur* farm, Dialogs& dialogs);
    // The farm window's treasury entry: the next activation is a new opening.
    void clearOpening() { built_ = false; }
    bool built() const { return built_; }

    // A key was given or removed in this opening.
    void markChanged() { changed_ = true; }
    bool changed() const { return changed_; }

    // The window closes: after a key change the records are stored and the data file
    // written (false when the write failed; the write has said why). Without a change
    // nothing is stored and nothing written.
    bool close();

    // The small-equipment list can be shown: the farm has its rows; otherwise told.
    bool smallEquipmentShown(Dialogs& dialogs) const;

    // The lines of a list code the keys window shows: the list's lines and the
    // categories ordering them; herd sales for both herd codes; negative then positive
    // externalities; the small-equipment line. Empty for another code or no results.
    KeysGridLines linesFor(int code) const;
    // The record of a line that lacks one (the keys window's recordFor), by the list
    // holding the line; null for a line the treasury does not spread.
    CL_ItemRepart* recordFor(const CL_QuanVal& line);

    CL_Agriculteur* farm() const { return heldFarm(); }
    // Records made in this opening and not stored.
    int pendingCount() const { return static_cast<int>(pending_.size()); }

private:
    // The farm opened, found again; null once it went.
    CL_Agriculteur* heldFarm() const;
    bool known(const CL_ItemRepart* record) const;
    // Every link of the farm's lines to a record of `gone` is cleared (the small-equipment
    // line goes back to the farm's own record). The farm must still be there.
    void unlink(const std::vector<const CL_ItemRepart*>& gone);
    void releasePending();
    // The store of a farm without results (a set's run put them aside).
    void keepWithoutResults();

    bool built_ = false;
    bool changed_ = false;
    DataSet* data_ = nullptr;
    // Made at the first opening, on its data set (another opening's data set taken from
    // then on). No answer: the farm opened is found again at each use.
    std::unique_ptr<model::DataFollower> follower_;
    model::HeldRecord<CL_Agriculteur>* held_ = nullptr;  // the farm opened, a holder of the follower
    const CL_AgriRes* linkedResults_ = nullptr;
    unsigned long linkedRenewal_ = 0;  // the record's renewals when its lines were linked
    std::vector<std::unique_ptr<CL_ItemRepart>> pending_;
};

}  // namespace tarvel::treasury
