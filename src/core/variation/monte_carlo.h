#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "forms/cell_texts.h"
#include "model/OwnedList.h"
#include "variation/letters.h"

struct CL_AgriDefSim;
struct CL_Agriculteur;
struct CL_Frequence;

namespace tarvel {
class Random;
}

// The Monte Carlo run of one farm: N chains of outcome letters drawn from a
// frequency table, the farm computed once per chain and the ten yearly values of one
// chosen result element kept per draw. The engine knows neither windows nor the
// calculation: its caller gives the computing, binding, progress and cancel steps.
namespace tarvel::variation {

// The numbers of draws a run offers.
inline constexpr std::array<int, 5> kDrawCounts = {5, 10, 20, 50, 100};
bool isDrawCount(int n);

// A table is valid with a name that is not blank and a total within this of 100.
inline constexpr float kFrequencyTolerance = 0.001f;

// The table's ten percentages added in single precision, as the grid shows the total.
float frequencyTotal(const CL_Frequence& table);
bool frequencyValid(const CL_Frequence& table);

// The check of every table of the list: the places of the tables refused, in list
// order; none when the list is valid. Its message is "Erreur dans Frequence".
struct FrequencyCheck {
    std::vector<int> refused;
    bool ok() const { return refused.empty(); }
};
FrequencyCheck VerifierFrequences(const OwnedList<CL_Frequence>& tables);

// One row of the frequency grid as typed: the name and the ten percentage cells.
struct FrequencyRow {
    std::string name;
    std::array<std::string, kLetterCount> cells;
};
// The grid read back into tables, in row order: a row blank from its name on is
// skipped; a cell reads as every numeric cell does (empty: 0; no percentage: 0 and
// refusedRow says where). Every
// table read is kept, the refused ones too, so that nothing typed is lost; check
// names the refused by their place among the tables.
struct FrequencyReadBack {
    OwnedList<CL_Frequence> tables;
    FrequencyCheck check;
    // The first cell that holds no percentage (kFrequencyField): its row (index in the
    // rows) and cell, and why in the language loaded; the tables are then not to be kept.
    int refusedRow = -1, refusedCell = -1;
    std::string refusal;
};
// What a cell of a frequency table takes: a percentage from 0 to 100.
inline constexpr forms::NumberField kFrequencyField = forms::decimalField(0, 100);
FrequencyReadBack readFrequencyRows(std::span<const FrequencyRow> rows);

// One draw kept by a run: its chain and the chosen element's ten values.
struct MonteCarloDraw {
    std::string chain;  // ten letters
    std::array<float, kChainYears> values{};
};

// What a run needs beside the farm.
struct MonteCarloRequest {
    const OwnedList<CL_Frequence>* tables = nullptr;  // every table, checked first
    const CL_Frequence* table = nullptr;  // the chosen table; none: the first listed
    std::string element;                  // the chosen element's name; empty: none chosen
    int draws = 0;                        // one of kDrawCounts
    bool randomize = true;                // reseed from the clock once, before the first chain
};

// The steps the caller gives. compute computes the farm with the chain its
// definition holds; bind reads the chosen element from those fresh results into
// values and gives false when the element is no longer the one chosen; progress
// hears each draw made; cancel is asked after each draw (true: stop there).
struct MonteCarloCallbacks {
    std::function<void()> compute;
    std::function<bool(std::array<float, kChainYears>& values)> bind;
    std::function<void(int done, int total)> progress;
    std::function<bool()> cancel;
};

enum class MonteCarloEnd {
    Refused,      // nothing drawn: message says why
    Completed,    // every draw made
    Cancelled,    // stopped after a draw on the caller's word; the draws made are kept
    ElementLost,  // the chosen element changed; the draws made before are kept
};

// What a run leaves: its draws, the letters it drew, and how it ended. However it
// ends, the farm's chain and variation type are back as they were and, once a draw
// was computed, the farm is computed again with them.
struct MonteCarloRun {
    MonteCarloEnd end = MonteCarloEnd::Refused;
    std::string message;  // why it was refused or stopped; empty otherwise
    std::string element;
    std::string tableName;
    int firstYear = 0;    // the farm's start year, the first column of the tables
    int requested = 0;
    std::vector<MonteCarloDraw> draws;
    LetterCounts counts;
};

// The run on `farm`. `random` is the generator every draw of the program shares.
MonteCarloRun runMonteCarlo(CL_Agriculteur& farm, const MonteCarloRequest& request, Random& random,
                            const MonteCarloCallbacks& callbacks);

// The definition links a scenario of one of its five kinds.
bool linksAScenario(const CL_AgriDefSim& definition);

// The messages of the run, section kLettersSection.
struct MonteCarloText {
    std::string_view key;
    std::string_view french;
};
inline constexpr MonteCarloText kFrequencyError{"L_ErreurFrequence", "Erreur dans Frequence"};
// What is missing and where to choose it.
inline constexpr MonteCarloText kNoScenario{
    "L_QuelScenario",
    "Aucun sc\xE9nario choisi pour la ferme : en choisir un dans D\xE9" "finition, sous Sc\xE9nario, puis Simuler"};
inline constexpr MonteCarloText kNoTable{"L_PasFrequence", "Pas de choix de Frequence"};
inline constexpr MonteCarloText kElementLost{"L_ReSaisir", "ReSaisir l'\xE9l\xE9ment choisi du Dico"};
inline constexpr MonteCarloText kNoElement{"L_PasElement", "Choisir d'abord un \xE9l\xE9ment du Dico"};
inline constexpr MonteCarloText kBadDrawCount{"L_NbTirages", "Nombre de tirages : 5, 10, 20, 50 ou 100"};
inline constexpr MonteCarloText kNoDraws{"L_PasTirage", "Pas de tirage : lancer d'abord une simulation"};
inline constexpr MonteCarloText kNoDrawSelected{"L_PasTirageSel", "Pas de tirage selectionn\xE9"};
// The frequency window's questions: emptying the chosen elements, emptying the tables.
inline constexpr MonteCarloText kClearElementsQuestion{"L_EffaceToutQ", "j'efface tout ?"};
inline constexpr MonteCarloText kClearElementsTitle{"L_Nettoyer", "NETTOYER"};
inline constexpr MonteCarloText kEmptyTablesQuestion{"L_VideToutQ", "Je vide tout"};
inline constexpr MonteCarloText kEmptyTablesTitle{"L_Attention", "ATTENTION"};
// Headings of the frequency grid's name column and of the occurrence grid's counts.
inline constexpr MonteCarloText kFrequencyNameHeading{"L_NomFrequence", "Nom Fr\xE9quence"};
inline constexpr MonteCarloText kCountHeading{"L_Nombre", "Nombre"};
// Every text of the frequency window and the Monte Carlo tables, the 30/30/40 patch's included.
std::span<const MonteCarloText> monteCarloTexts();
std::string monteCarloMessage(const MonteCarloText& text);

}  // namespace tarvel::variation
