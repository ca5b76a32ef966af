#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/cell_table.h"
#include "model/CL_Vecteur.h"
#include "treasury/CL_TresoMens.h"
#include "treasury/treasury_texts.h"

struct CL_AgriRes;
struct CL_Agriculteur;
struct CL_Categorie;
struct CL_EnCours;
struct CL_PossibOcPlact;
struct CL_QuanVal;
struct DataSet;

namespace tarvel {
class Dialogs;
}

namespace tarvel::calc {
struct CalculationContext;
}

namespace tarvel::treasury {

// Requests and display modes of the table.
inline constexpr int kFullTreasury = 18;
inline constexpr int kShortList = 191;   // also the display mode of the short list
inline constexpr int kFinanceRequest = 140;
inline constexpr int kInvestmentRequest = 141;
inline constexpr int kSmallEquipmentRequest = 148;
inline constexpr int kReceivablesRequest = 159;
inline constexpr int kDetailed = 187;
inline constexpr int kSemiDetailed = 189;
inline constexpr int kSynthesis = 190;

// The month-by-month pass over the cumulated balance: two overdraft tiers and the
// placement of surpluses, each month bearing the interest of the month before.
struct OverdraftPass {
    float tier1[kMonths] = {};
    float tier2[kMonths] = {};
    float overdraft[kMonths] = {};  // tier 1 + tier 2
    float Place[kMonths] = {};
    // Index m + 1 holds the interest computed on month m: month q shows index q.
    float tier1Interest[kMonths + 1] = {};
    float tier2Interest[kMonths + 1] = {};
    float placementInterest[kMonths + 1] = {};
    float interestCharged[kMonths] = {};
    float afterOverdraft[kMonths] = {};
    float afterPlacement[kMonths] = {};
    bool tier1Used = false;
    bool tier2Used = false;
    bool placementUsed = false;
};

OverdraftPass overdraftPassOver(const MonthArray& cumulatedBalance, const CL_PossibOcPlact& settings);

// The monthly treasury of a computed farm over the 120 months of its simulation: what
// the treasury window shows. A requester sets the request (request); build
// builds the lines from the farm, its last results and the data set of the context,
// then fills the grid of the display mode. The farm is not computed here, but
// building the full treasury rewrites the yearly VAT account of its results by
// calendar year.
class TreasuryTable {
public:
    int Construit = 0;
    int An0 = 0;
    int NatureTreso = kFullTreasury;
    int ModeAff = kDetailed;
    int ValQuant = kValues;
    std::string Caption;  // the window's title for the request
    TreasuryTexts Textes;

    std::vector<std::unique_ptr<CL_TresoMens>> Lignes;
    std::vector<std::unique_ptr<CL_TresoMens>> shortList;  // the short list

    MonthArray MoisRecettes = {};
    MonthArray MoisDepenses = {};
    MonthArray MoisSolde = {};
    MonthArray MoisSoldeCumule = {};
    MonthArray MoisTvaEnc = {};
    MonthArray MoisTvaVer = {};
    MonthArray MoisAcompte = {};
    MonthArray MoisRegul = {};
    MonthArray MoisRemb = {};
    MonthArray MoisEnCours = {};
    MonthArray MoisFinRecu = {};
    MonthArray MoisFinSorti = {};
    MonthArray MoisApOccc = {};
    MonthArray MoisApPlact = {};

    // The titles of the results lines with an amount in a year that has no key: that
    // amount reaches no month, total nor balance. In building order, each once.
    std::vector<std::string> leftOut;
    // What the window says of them; empty when every amount has its key.
    std::string leftOutText() const;

    // The grid: row 0 the month headers, one row a line shown, one empty row last.
    CellTable Grille;
    std::vector<CL_TresoMens*> rowLines;  // the line of each row; null for row 0 and the last
    int shownDecimals = 0;

    // A new request: the next build builds it.
    void request(int natureTreso, int modeAff, int valQuant);

    // Builds the request unless it is built already. False, with the message told and
    // an empty grid, for a request the table does not know.
    bool build(const calc::CalculationContext& context);

    // Headers "mmm  yyyy" from the month names of the texts, from the given column.
    void TitresMois(int firstColumn);
    // The rows of the display mode, with the decimals asked (also the precision
    // switch). False when a line's kind has no row form.
    bool show(int decimals);
    // Whether a line of that kind shows in a display mode (quantity grid when quant).
    static bool isShown(int modeAff, bool quant, int typeLigne);

    // Chart marks: a row with a line toggles; every mark cleared; whether a line
    // other than a title is marked (otherwise the message is told).
    void toggleMark(int ligne);
    void clearMarks();
    bool checkMarks(Dialogs& dialogs) const;
    // The month column "+12" and "- 12" move to, or the same when refused.
    static int plus12(int colonne);
    static int minus12(int colonne);

    // What a build read of the settings: the pass, when the farm has settings.
    const OverdraftPass* pass() const { return pass_.get(); }

private:
    struct Source {
        const DataSet* data = nullptr;
        CL_Agriculteur* farm = nullptr;
        CL_AgriRes* res = nullptr;
    };

    CL_TresoMens& append(std::unique_ptr<CL_TresoMens> l);
    template <class... A>
    CL_TresoMens& addLine(A&&... a) {
        return append(std::make_unique<CL_TresoMens>(std::forward<A>(a)...));
    }

    bool buildLines(const Source& s);
    void fullTreasury(const Source& s);
    void LignesCategories(const Source& s, const CL_Vecteur<CL_Categorie>& categories,
                          const CL_Vecteur<CL_QuanVal>* lignes, int sign, const std::string& title);
    // Lines of one family grouped by category; adds the family into fam and the VAT.
    bool groupedLines(const CL_Vecteur<CL_Categorie>& categories, const CL_Vecteur<CL_QuanVal>* lignes,
                        int sign, const std::string& sectionTitle, int sectionKind,
                        const std::string& groupPrefix, MonthArray& fam);
    void LignesProduits(const Source& s);
    void LignesTroupeaux(const Source& s);
    void LignesEnCours(const CL_Vecteur<CL_EnCours>& v, int sign);
    void LignesInvest(const Source& s);
    void LignesPetitMat(const Source& s);
    void LignesEmpLT(const Source& s);
    void LignesEmpCT(const Source& s);
    void LignesSub(const Source& s);
    void LignesPlact(const Source& s);
    template <class Record, class Schedule>
    void recordLines(const CL_Vecteur<Record>& records, Schedule schedule, const char* group,
                     const char* inflowCaption, const char* outflowCaption, bool inflowFirst);
    void financeLines(const Source& s, const char* totalRecu, const char* totalSorti);
    void LignesTva(const Source& s);
    void LignesSolde(const Source& s);
    void LignesOcccPlact(const CL_PossibOcPlact& settings);

    // A results line spread by its keys, and noted when an amount of it has none.
    void spread(CL_TresoMens& line, MonthArray& tva);
    static void Ajouter(MonthArray& dest, const MonthArray& src);
    static bool NonNul(const MonthArray& m);

    std::vector<std::unique_ptr<CL_TresoMens>>* target_ = &Lignes;
    // The months' figures repeat: each text is made once, for every build of the table.
    std::unique_ptr<numbers::NumberTexts> numberTexts_ = std::make_unique<numbers::NumberTexts>();
    std::unique_ptr<OverdraftPass> pass_;
};

}  // namespace tarvel::treasury
