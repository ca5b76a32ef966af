#pragma once

#include <array>
#include <memory>
#include <vector>

#include "model/OwnedList.h"
#include "model/record_identity.h"

struct CL_Agriculteur;
struct CL_Item;
struct CL_QuantPrix;
struct DataSet;

namespace tarvel::farm {

using SaleList = OwnedList<CL_QuantPrix>;

// Index k of the sales plan's twenty years stands for the calendar year An_0 - 10 + k:
// the ten years of the initial stocks, then the ten simulated years.
inline constexpr int kSalesPlanYears = 20;
inline constexpr int kSoldYears = 10;
// The sales of one sale year that the grid can hold for one production year.
inline constexpr int kSaleBlocks = 8;

// A sale in year An_0 + 10 at price 0: the quantity stays in store past the horizon.
bool isCarryOver(const CL_QuantPrix& sale, int an0);

// What the sales plan knows of one product while it is open: production, what is left
// of it after the sales, and the unit value of the stock, by production year.
struct CL_Comm {
    CL_Item* Item = nullptr;
    model::RecordId ItemId = 0;  // the product's identity: it may be deleted while the plan is open
    int NoItem = -1;
    std::array<float, kSalesPlanYears> Production{};
    std::array<float, kSalesPlanYears> Reste{};
    std::array<float, kSalesPlanYears> ValInventaire{};

    // Quantity and value sold in each simulated year.
    std::array<float, kSoldYears> QuantiteVendue(const SaleList& sales, int an0) const;
    std::array<float, kSoldYears> ValeurVendue(const SaleList& sales, int an0) const;
    // Stock at the end of each of the twenty years, in quantity and in value (a value
    // below one unit's value counts as none).
    std::array<float, kSalesPlanYears> StockCumule(const SaleList& sales, int an0) const;
    std::array<float, kSalesPlanYears> ValeurStock(const SaleList& sales, int an0) const;
};

// How a typed total of sales T compares with the production P of its year.
enum class SaleTotal {
    Equal,     // T = P
    Short,     // T < P: the user is asked
    Accepted,  // P < T <= P + 1
    TooMuch,   // T > P + 1, or either is not a number: refused
};
SaleTotal checkSaleTotal(double total, double production);

// A sale the farm's records can hold: a finite quantity of at least 0 and a finite
// price whose value (quantity x price) is finite too.
bool saleFits(float quantity, float price);

// The sales plan of one farm: the products met (their CL_Comm) and the rules that
// change the farm's sale records, each change announced to the farm's data set as a
// store of the farm's sales plan. Years are calendar years.
class SalesPlan {
public:
    // The farm of that data set and its first year; the products are gathered again.
    void open(CL_Agriculteur& farm, DataSet& data);
    void close();
    CL_Agriculteur* farm() const { return farm_; }
    int An0() const { return an0_; }
    const SaleList& sales() const;

    // The products of the initial stocks, then those met only in sale records.
    void CreerLesComm();
    // The product's record, made when missing with its simulated production from the
    // farm's results.
    CL_Comm* TrouveComm(CL_Item* product);
    CL_Comm* find(const CL_Item* product) const;
    const std::vector<std::unique_ptr<CL_Comm>>& comms() const { return comms_; }
    // The product's record leaves the plan; the farm's sales are not touched.
    void dropComm(const CL_Comm* comm);

    // Rest of every year: production less what is sold (carry-overs are what is left,
    // not sales); never below 0.
    void resetRest(CL_Comm& comm) const;
    // Some year has more than one unit left to carry over.
    static bool restToCarry(const CL_Comm& comm);

    // Column (1..10) of a sale year in the sales grid; 0 outside the simulation.
    int saleColumn(int saleYear) const;
    // The sales of a production year the grid shows, each with its block (1..8): the
    // k-th sale of a sale year goes into block k. Carry-overs, sales past the horizon and
    // a ninth sale of one year are not shown.
    struct Shown {
        CL_QuantPrix* sale;
        int column, block;
    };
    std::vector<Shown> shownSales(const CL_Item* product, int productionYear) const;

    // What a production year sold that the grid does not show (sales before the
    // simulation or past the horizon, a ninth sale of a year); carry-overs are not sales.
    double soldOutsideGrid(const CL_Item* product, int productionYear) const;
    // The production year's carry-overs, when it has any, become one of its new rest
    // (none when nothing is left): they must not keep what the year now sells.
    void replaceCarryOver(const CL_Item* product, int productionYear, double rest);

    // Removes the sales of the production year the grid shows; the others stay. The
    // position of the first one removed (where the grid's sales go back), or the end.
    int SupVentesAn(const CL_Item* product, int productionYear);
    // One new sale at a position of the list.
    void insertSale(int position, CL_Item* product, int productionYear, int saleYear, float quantity, float price);

    // The product's carry-overs are replaced by one per year with something left.
    void ReporterReste(const CL_Comm& comm);
    // The product's carry-overs go (nothing is left to carry).
    void dropCarryOvers(const CL_Item* product);

    // The sales of one production year copied into another, sale years shifted alike;
    // the target's shown sales are replaced. A sale that would fall outside the simulated
    // years is not copied. With a limit, each copied quantity is cut to what the
    // target's production still leaves.
    struct Copy {
        bool refused = false;  // a sale year of the target would get a ninth sale
        double copied = 0;     // quantity copied into the target
        double rest = 0;       // (copyYear) the target's production less all it sells; may be < 0
    };
    Copy copySales(const CL_Item* product, int fromYear, int toYear, const double* limit = nullptr);
    // The copy of the product's sales into a year of the twenty as the window makes it:
    // what the target sells outside the grid is counted, and with `limited` the copied
    // quantities are cut to what its production still leaves; its rest (never below 0)
    // goes into comm.Reste and replaces its carry-over.
    Copy copyYear(CL_Comm& comm, int fromYear, int toYear, bool limited);
    // The same to every later production year of the twenty, limited; refused as a
    // whole when one target would be. Each target's rest is its production less what it
    // sells, never below 0.
    bool copyToLaterYears(CL_Comm& comm, int fromYear);

    void deleteProduct(const CL_Item* product);
    void deleteAll();

private:
    // The copy's new records, or refused; nothing changes.
    std::vector<std::unique_ptr<CL_QuantPrix>> copies(const CL_Item* product, int fromYear, int toYear,
                                                      const double* limit, bool& refused) const;
    int index(int year) const { return year - an0_ + 10; }
    // The farm's sale records were changed.
    void stored();

    CL_Agriculteur* farm_ = nullptr;
    DataSet* data_ = nullptr;
    int an0_ = 0;
    std::vector<std::unique_ptr<CL_Comm>> comms_;
};

}  // namespace tarvel::farm
