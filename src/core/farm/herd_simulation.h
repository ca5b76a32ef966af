#pragma once

#include <string>
#include <vector>

#include "farm/CL_MvtAnnee.h"

struct CL_Bestiaux;
struct CL_Troupeau;
struct CL_InvAni;
template <class T>
class CL_Vecteur;
struct CL_MvtAni;

// Codes of the stored movements of a herd (CL_MvtAni::Type).
namespace herd_movement {
inline constexpr int kTransfer = 40;          // Info: destination row
inline constexpr int kSaleAboveMaximum = 41;
inline constexpr int kPurchase = 42;
inline constexpr int kBirths = 43;
inline constexpr int kDeaths = 44;
inline constexpr int kNone = 45;              // ignored when read, never written
inline constexpr int kSale = 46;
inline constexpr int kPlannedPurchase = 47;
}  // namespace herd_movement

// The year-by-year simulation of the numbers of the herd shown in the herd
// window: one year cell per inventory line and year, built from the herd's
// stored movements and plan, simulated, and written back into the lines and
// the movements. The herd window displays what this holds and forwards its
// operations of the same names here. Rows count from 1, years from 0.
class HerdSimulation {
public:
    static constexpr int kYears = 10;
    static constexpr int kFirstYearColumn = 3;
    static constexpr float kNoMaximum = 999999.0f;

    // The animal kinds the lines are ordered by and name: those of the herd's data set.
    explicit HerdSimulation(const CL_Vecteur<CL_Bestiaux>& kinds) : kinds_(kinds) {}

    // The herd shown (not owned); its lines and movement list are read and written.
    void setHerd(CL_Troupeau* herd);
    CL_Troupeau* herd() const { return herd_; }

    // "Constant" chosen in the herd window instead of "Avec Mouvement".
    bool Constant = false;
    // The movement editor refused a negative number; cleared by RazMouvements.
    bool EffNegatif = false;
    // The herd's data changed here: the window shows "Modifié !".
    bool Modifie = false;

    // Rows, new cells and birth parameters for the herd shown, the lines first put
    // in the order of the kinds; then the stored movements are read and simulated
    // (or the numbers shown constant). Asks "A simuler ?" when movements had to be
    // dropped.
    void ConstruireMouvement();

    int rowCount() const { return static_cast<int>(lines_.size()); }
    CL_InvAni* line(int row) const;
    CL_MvtAnnee* cell(int row, int yearIndex);
    const CL_MvtAnnee* cell(int row, int yearIndex) const;
    // The opening number typed in the grid; the simulation starts from it.
    int opening(int row) const;
    void setOpening(int row, int number);
    // The kinds as the movement editor lists them: "k" then two blanks and the name.
    const std::vector<std::string>& LBAnimaux() const { return kindList_; }
    // Text shown in a year column.
    const std::string& cellText(int row, int yearIndex) const;

    void IniNaissances();
    // Reads the stored movements into the cells. An invalid movement (row, year,
    // destination or code unknown) is removed from the herd's list and logged;
    // the others are read. False when one was removed.
    bool LireMouvements();
    void Simuler();
    void EffectifsValeurs();
    void AffMouvement();
    void EffectifConstant();
    void MazVentes();
    void RazMouvements();
    // The cells become the herd's movements and the lines' numbers. With the
    // numbers shown constant the movements stay as they are.
    void StockerMouvements();
    // The planned purchases of the stored movements into the lines.
    void LireAchatsPlan();

    // Slot finders of the simulation; -1 when the three slots hold other
    // movements (logged; the movement is dropped).
    int IndiceDest(int row, CL_MvtAnnee& origin);
    int IndiceOr(int row, CL_MvtAnnee& destination);
    // A sale slot at price p that holds no decided sale, else a new one.
    int IndiceVentePrix(CL_MvtAnnee& c, float p);

private:
    bool validRow(int row) const { return row >= 1 && row <= rowCount(); }
    void putLinesInKindOrder();
    void reportLinks();
    bool readMovement(const CL_MvtAni& m, std::string& problem);
    void rebuildEntries();
    void ageAndGiveBirth(int yearIndex);
    void closeYear(int yearIndex);

    const CL_Vecteur<CL_Bestiaux>& kinds_;
    CL_Troupeau* herd_ = nullptr;
    std::vector<CL_InvAni*> lines_;
    std::vector<std::vector<CL_MvtAnnee>> cells_;
    std::vector<int> openings_;
    std::vector<std::vector<std::string>> texts_;
    std::vector<std::string> kindList_;
};
