#pragma once

#include <filesystem>
#include <istream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/change_keywords.h"
#include "forms/cell_texts.h"
#include "model/CL_Vecteur.h"

struct DataSet;
struct CL_Agriculteur;
struct CL_Formule;
struct CL_Delta;
struct CL_FN_Xp1;
struct CL_Tva;

// Applying a change file to a data set: farms with their crop areas, animal
// activities, perennials, variables, yearly items, summaries, fixed assets and
// small equipment; price and quantity variation sets; the statement to show
// afterwards. The run writes no file: its caller stores the data and shows the
// error lines and the results.
namespace tarvel::exchange {

// What a run came to, for the window to show.
struct ChangeOutcome {
    // False when the run did not start (separators refused) or the change file
    // could not be opened: `refusal` says why and the data is as it was.
    bool applied = false;
    std::string refusal;
    int linesRead = 0;
    int farmsMade = 0;
    // "<line>  <message>" lines, in file order.
    std::vector<std::string> errorLines;
    // Messages the window shows after the run, in order (a variation-set block
    // to review), each once.
    std::vector<std::string> notices;

    bool hasErrors() const { return !errorLines.empty(); }
};

// What the results step does with the first farm after a batch run.
struct ResultsChoice {
    enum class Kind {
        Nothing,        // no farm: nothing to compute or show
        ResultsWindow,  // the results window on the farm
        Statement,      // print `statement` through the value statements
        Quantities,     // print the quantity statement (`statement` 122)
        NoPrint,        // a standard statement that matches no keyword: nothing printed
    };
    Kind kind = Kind::Nothing;
    // Before the results window: "Comparaison à faire" (resultsComparisonText()).
    bool comparisonNotice = false;
    int statement = 0;  // 54, 121, 52, 122, 50 or 51
};

// The state of one change run. Its caller sets the separators and the keywords,
// then calls LireCsv; the run keeps no pointer into the data once LireCsv returns.
class ChangeRun {
public:
    explicit ChangeRun(DataSet& data);

    // Lines read so far: every line the main loop or a section reader read.
    int lineNumber = 0;
    // 1 once an error line was added.
    int errorFlag = 0;
    std::vector<std::string> errorLines;
    char csvSeparator = ';';
    char decimalSeparator = '.';
    ChangeKeywords keywords;
    // From the results line: its kind and, for a standard statement, which one.
    std::string resultsKind;
    std::string resultsStatement;

    // Reads the keyword table file for a language index (0 French .. 4 Portuguese,
    // 5 the spare column) into `keywords`. Gives the message to show for the keys
    // missing (keywords.missingMessage()), empty when none is.
    std::string LireIdent(const std::filesystem::path& table, int languageIndex);

    // Why the separators cannot be used together ("," for both), or empty.
    static std::string separatorRefusal(char csvSeparator, char decimalSeparator);

    // Empties the line number, error flag and lines, results kind and statement,
    // and forgets the current farm (the window does this before each run).
    void reset();

    // Applies the change file to the data set. Refused before reading anything
    // when the separators clash or the file cannot be opened.
    ChangeOutcome LireCsv(const std::filesystem::path& file);
    // The same on a text already open.
    ChangeOutcome LireCsv(std::istream& in);

    // Appends "<line number>  <message>" and sets the error flag.
    void AjouteErreur(std::string_view message);

    // What the results step does, from the results kind and statement read.
    ResultsChoice resultsChoice(bool hasFarm) const;

    // The farm of the last farm line, while a run is reading; null otherwise.
    CL_Agriculteur* currentFarm() const { return currentFarm_; }

    // Reads up to `count` values of a value list (the chosen CSV and decimal
    // separators) into values, each a number of `field`; values the text does not
    // give are left as they were. Gives how many were read. A value refused is an
    // error line naming it; then none is taken (a line goes whole or not at all) and
    // the result is -1.
    int LireValeurs(float* values, std::string_view text, int count,
                    const forms::NumberField& field = forms::decimalField());

    // The ten yearly programs of a yearly item from its values: year 1 and each
    // year whose value differs from the year before get a program of their own;
    // a year equal to the year before shares its program.
    void CreeProgs(CL_Formule& formula) const;

private:
    struct DeltaTarget;
    using Fields = std::vector<std::string_view>;

    DataSet& data_;
    CL_Agriculteur* currentFarm_ = nullptr;
    std::istream* in_ = nullptr;
    std::vector<std::string> notices_;
    int farmsMade_ = 0;
    bool endedAtEmptyLine_ = false;

    bool readLine(std::string& line);
    // One field's value within `field`: an error line naming it and none when refused;
    // an empty field is none without a word when `emptyIsNone`.
    std::optional<double> readField(std::string_view text, const forms::NumberField& field, bool emptyIsNone = false);
    void refuseValue(std::string_view text, forms::NumberError error, const forms::NumberField& field);
    // A name as the windows take it (names::checkName): trimmed, or none with the
    // error line saying why.
    std::optional<std::string> checkedName(std::string_view typed);
    // The error line of a rule of the farm window's rows: its text (section
    // farm::kWindowTexts, French when there is no table) with the line's number.
    void refuseAsTheFarmWindow(std::string_view key, std::string_view french);
    bool nextSectionLine(std::string& line, Fields& fields, bool skipComments);
    // The next line of the section that is no column header line.
    bool nextDataLine(std::string& line, Fields& fields, bool skipComments);
    void skipSection();
    bool isHeaderLine(std::string_view firstField) const;
    void unknownNames(std::string_view name, std::string_view category);
    CL_Tva* vatNamed(std::string_view name) const;
    void run();
    void readSection(ChangeKey section);
    void LireAgriculteur(const Fields& fields);
    void LireDelta(const Fields& fields);
    bool LireDeltaLignes(const DeltaTarget& target, bool price);
    CL_Delta* priceDelta(const DeltaTarget& target, std::string_view item, std::string_view category);
    CL_Delta* quantityDelta(const DeltaTarget& target, std::string_view item, std::string_view activity);
    bool blockLineComplete(const Fields& fields);
    void readPercentages(CL_Delta& line, std::string_view text);
    void LireAssolement(int nature);
    void LirePerenne();
    void LireVariable();
    void LireFormule(ChangeKey section);
    void readSummary(CL_Vecteur<CL_FN_Xp1>& lines, int lineCount, ChangeKey whole, ChangeKey first, ChangeKey second);
    void LireImmoGlobal();
    void LireFinanceGlobal();
    void LireMateriel();
    void LirePetitMateriel();
    void LireResultat(const Fields& fields);
};

// Texts of the run (section kChangeTextSection of the tables), in the tables'
// language, French when there is none.
inline constexpr std::string_view kChangeTextSection = "AgriData";
std::string unknownText();             // "Inconnu"
std::string incompleteLineText();      // "Ligne Incomplete"
std::string unknownDeltaText();        // "Delta Inconnu"
std::string reviewSetText();           // "  AgriData  A REVOIR"
std::string missingKeyText();          // "Manque "
std::string resultsComparisonText();   // "Comparaison à faire"
std::string noChangeFileText();        // "Pas de Fichier"
std::string fileReadText();            // "  lu", after the change file's name
std::string separatorsClashText();     // "," as both separators
std::string changeFileUnreadableText();  // a file cannot be opened, before its name
std::string noFarmText();              // a farm section before any farm line
std::string tooManyYearsText();        // a small-equipment line after the tenth year
// Every key the run looks up in its section.
std::span<const std::string_view> changeTextKeys();

}  // namespace tarvel::exchange
