#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/cell_table.h"
#include "common/dialogs.h"
#include "forms/cell_texts.h"
#include "grid_model.h"
#include "model/record_identity.h"

class CL_Trad;
struct DataSet;

namespace tarvel::model {
class DataFollower;
struct DataMoved;
}

namespace tarvel::platform {

// The life of a data-entry window made of string grids, without any widget: the
// template steps a derived window supplies, change tracking of the cell being
// edited ("Modifié !"), the per-column key filter, the close question, the cell
// readers and the editing commands. The Qt window TForme00Frm derives from it
// and only shows its state; tests drive it through the grids' user actions.
class GridEntryForm {
public:
    static constexpr int kMaxGrids = 40;

    GridEntryForm();
    virtual ~GridEntryForm();
    GridEntryForm(const GridEntryForm&) = delete;
    GridEntryForm& operator=(const GridEntryForm&) = delete;

    // ----- state (names kept from the window's design)
    bool EstInitialise = false;
    int NbGrilles = 0;
    GridModel* LesGrilles[kMaxGrids] = {};
    GridModel* GrilleCourante = nullptr;
    std::string TypeCol;      // one letter per column of the current grid: '0', 'N', other = text
    // One character per column of the current grid: a digit is the number of
    // decimals a number typed there is rewritten with once its cell is accepted,
    // those the column shows its stored numbers with; any other leaves the text.
    std::string columnDecimals;
    std::string TitreGrille;  // title of the spreadsheet output and the printout
    bool Modifie[kMaxGrids] = {};
    bool OrdreModifie = false;
    bool ARecharger = false;
    int ColGrille[kMaxGrids] = {};
    int LigneGrille[kMaxGrids] = {};
    std::string TexteCellule;
    int ColCellule = 0, LigneCellule = 0;
    bool ToucheFrappee = false;
    bool AjoutAuto = false;
    bool ReportTout = false;  // the "Report Tout" box

    // Clipboard and row selection.
    GridRect RectLigne;
    int SelGauche = 0, SelDroite = 0, SelHaut = 0, SelBas = 0;
    int ColColle = 0, LigneColle = 0;
    std::vector<std::string> AnciensTextes;
    static const std::string kRowMarker;

    // Message texts of the cell checks, shared by every grid window.
    static std::string TexteErrDate, TexteErrMois, TexteErrAn, TexteErrNbJour, TexteNomDonne;
    // Loads them from section "Forme00Frm".
    static void loadTexts(CL_Trad& trad);

    // ----- template steps, in the order of the first activation
    virtual void Personnaliser();
    virtual void DefinirLesGrilles();
    virtual void IniGrille(GridModel& grid);
    virtual void VersGrille(GridModel& grid);
    virtual void DeGrille(GridModel& grid);
    virtual void EntreeCell(int col, int row);
    virtual bool ControleCell(int col, int row);
    virtual void CellDebut();
    virtual bool Stocker();

    // Declares a grid (in DefinirLesGrilles): its clicks run the change tracking
    // and its keys the key filter. At most 40.
    void declareGrid(GridModel& grid);

    // ----- life of the window
    virtual void FormActivate();
    // True when the window may close (the Yes/No/Cancel question when data changed).
    virtual bool FormCloseQuery();
    // The question every data window asks when it closes with "Modifié !" shown:
    // Yes stores, No drops the changes, Cancel keeps the window open.
    static tarvel::Dialogs::Answer askToStoreChanges();
    void BtBnStockerClick();

    // ----- change tracking
    void Grille0Click();
    bool DerniereCell();
    void MemoCell(int col, int row);
    void CellInitiale(int col, int row);
    void MemoCellCourante();
    void AjouteLigne();
    void VideLesGrilles();
    static void VideGrille(GridModel& grid);
    void RazModif();
    bool NomDejaDonne(GridModel& grid, int col, int row);
    // The key filter of the current grid's cursor column.
    void Grille0KeyPress(char& key);
    // The user took back what was typed into (col, row) (Escape): when the cell holds
    // its text again, the window's mark is what it was before the typing.
    void entryRestored(int col, int row);

    // "Modifié !"
    bool LabelModifieVisible() const { return modifiedShown_; }
    void showModified(bool shown);

    // ----- cell formats and readers on the current grid
    std::string GrilleStr(int col, int row) const;
    char GrilleChar(int col, int row) const;
    int GrilleInt(int col, int row) const;
    bool GrilleMoisAn(int col, int row, int& month, int& year);
    bool GrilleJourMois(int col, int row, int& day, int& month);
    bool GrilleChoix(int col, int row, char& letter, const std::string& allowed);
    bool GrilleTypeCV(int col, int row, char& type, char& frequency);
    // The number of a numeric cell (forms::readCellNumber): a text that is no number
    // within the field gets its message box and nothing.
    std::optional<double> GrilleNombre(int col, int row, const forms::NumberField& field);
    // The number of a cell the checks have accepted within `field`
    // (forms::checkedCellNumber): how the store steps read their numbers.
    static double checkedNumber(const GridModel& grid, int col, int row, const forms::NumberField& field);
    // Every cell of columns firstCol to lastCol, in the rows from firstRow on that hold
    // something, must be a number of `field`: the first one that is not gets the
    // refusal's box and the cursor, and the answer is false. The store steps ask it
    // before they read (a paste or a workbook read back reaches no cell check).
    bool numbersReadable(GridModel& grid, int firstCol, int lastCol, const forms::NumberField& field,
                         int firstRow = 1);
    // The text refusing a number, in the language loaded.
    static std::string numberRefusalText(forms::NumberError error, const forms::NumberField& field);
    void ReAffFloat(int col, int row, int decimals);
    void ReAffEntier(int col, int row);
    // A number in (col, row) rewritten with its column's decimals (columnDecimals);
    // a blank cell or a column without decimals is left alone.
    void redisplayNumber(int col, int row);
    bool CellVide(int col, int row) const;
    bool LigneVide(int row, int firstCol) const;
    static std::string Aff(float x, int decimals);
    static std::string Aff0(float x, int decimals);
    static std::string AffEntier(int n);
    static std::string AffCar(char c);
    static std::string AffMoisAn(int month, int year);
    static std::string AffJourMois(int day, int month);
    static bool CarValide(char c);

    // ----- editing commands on the current grid
    void Classer();
    void BtClasserClick() { Classer(); }
    void BtClHautClick();
    void BtClBasClick();
    void BtBnFermClasstClick();
    bool orderingVisible() const { return orderingShown_; }
    void MontreLigne(int row);
    void SelectLigne();
    void DeselectLigne();
    void SupprimeLignes(int count);
    void ModeEdition();
    void ReportDroitFloat(GridModel& grid, int decimals);
    bool PeutReporter(int col, int row);
    // The fill commands: the text of the grid's current cell goes into the cells on
    // its right up to lastCol, or into those below it in column col up to lastRow,
    // each one where PeutReporter allows. fillDown passes over the rows skipRow
    // refuses, and writes a row through write when given. The number of cells filled.
    int fillRight(GridModel& grid, int lastCol);
    int fillDown(GridModel& grid, int col, int lastRow, const std::function<bool(int row)>& skipRow = {},
                 const std::function<void(int row)>& write = {});
    int CopieClipboard();
    int ColleClipboard();
    int AnnuleColle();
    // Spreadsheet output of the current grid (the dialog, then the writer).
    void BtBnExcelClick();
    // Printout of the current grid in a print preview.
    void BtBnImpClick();
    // The same for any grid, and the spreadsheet output of any table into the file the
    // dialog opened (closed afterwards; a failure is told): for the windows that show
    // tables without being grid entry forms.
    // A farm label, when given, heads the printout in place of the current farm's name.
    static void printGrid(const GridModel& grid, const std::string& title, const std::string& typeCol,
                          const std::string* farmLabel = nullptr);
    // The data set's current farm heads the table.
    static void writeSpreadsheet(const CellTable& table, const std::string& title, bool skipNumberColumns,
                                 const DataSet& data);
    // Closes the spreadsheet file; a failed write or close is told. True when all went in.
    static bool closeSpreadsheet();
    // Tells the user that the spreadsheet file could not be written in full.
    static void reportSpreadsheetFailure();

    // The cells of a grid as a plain table (for the spreadsheet writer).
    static CellTable toCellTable(const GridModel& grid);

    // The form's follower, made on the data watched at its first need: the form, and
    // an editor of its rows, take what they keep between commands from it.
    model::DataFollower& follower();

protected:
    // The data set the grids are loaded from, whose replacement the form follows; the
    // program's until an editor of another data set says so.
    void watchData(DataSet& data);
    DataSet& watchedData() const;
    // The form's answer to what moved in those data since the grids were loaded, given
    // by the follow step before a command (a file read or a purge already has the rows
    // loaded again at the next activation): a form whose rows link records lets go of
    // what went here.
    virtual void followLoadedData(const model::DataMoved&) {}
    // Whose step the form's follower is (in a test's message).
    virtual std::string followerName() const { return "grid form"; }
    // The form's follow step, as the framework runs it before a command: an activation
    // reached without one (another window's call) follows the data all the same.
    void followData();
    // The grids stop calling the window (before they or the window go away).
    void forgetGrids();
    // Hooks the window implements to show the state.
    virtual void modifiedShownChanged(bool) {}
    virtual void orderingPanelChanged(bool) {}
    // Closes the floating unit-system and VAT-rate lists (first step of closing).
    virtual void closeFloatingLists() {}
    // Shows the spreadsheet dialog; true when a file was opened into Excel.
    virtual bool chooseSpreadsheetFile();

private:
    // Empties the grids and loads them from the data again: nothing is modified then.
    void reloadGrids();
    void showOrdering(bool shown);
    int tagIndex(const GridModel* grid) const;  // -1 outside the tables
    void swapRowContents(GridModel& g, int a, int b);
    // Swaps the cursor row with the one above (-1) or below (+1) and follows it.
    void moveCursorRow(int step);
    // Whole rows chosen (ordering) or cells edited.
    static void selectWholeRows(GridModel& g, bool rows);

    bool modifiedShown_ = false;
    bool modifiedBeforeTyping_ = false;  // the mark when the first key of the visit was typed
    bool orderingShown_ = false;
    DataSet* watched_ = nullptr;  // null: the program's data set
    // Made once the grids are loaded or a holder is asked for: the data replaced since
    // (a file read, a purge), the rows may point at deleted objects and are loaded again
    // at the next activation, edits or not.
    std::unique_ptr<model::DataFollower> follower_;
    bool loadedDataGone_ = false;
    bool pasted_ = false;
    bool lockedCellTold_ = false;  // a key typed on the read-only cell of the visit was refused aloud
};

}  // namespace tarvel::platform
