#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "forms/record_editors.h"
#include "grid_entry_form.h"
#include "grid_model.h"
#include "list_model.h"
#include "model/data_follow.h"
#include "model/held_records.h"
#include "model/row_links.h"

struct CL_Atelier;
struct CL_BesTrav;
struct CL_Calendrier;
struct CL_Espece;
struct CL_ItemParAtelier;
template <class T>
class CL_Vecteur;

namespace tarvel::ui {

// The parts of the activity editor a window shows; it reads them from the editor's
// display when told one changed.
enum class ActivityPart {
    Title,         // the activity's name (catch crop or not) and the "used" label
    CatchCrop,     // the catch-crop choice
    Tabs,          // which tabs are visible and enabled
    CurrentTab,    // the tab of the current grid, chosen without any step
    PickerButton,  // the item picker button: visible, enabled, caption
    Commands,      // "Vider" and copying to the right
    Amortization,  // the immobilised production's amortization fields
    NeedsTotal,    // the total of the labour need shown
    CalendarShown  // the name of the calendar shown in the labour tab
};

class ActivityView {
public:
    virtual ~ActivityView() = default;
    virtual void refresh(ActivityPart) {}
};

// The editor of one activity without any widget: it fills its eleven grids from
// the activity (one per tab), checks cells and rows with their messages, reads
// the grids back into the activity and stores the data file; the labour tab keeps
// one need per work calendar. The grid window it serves (`form`) holds the change
// tracking and forwards its template steps here; the grids belong to the caller.
class ActivityEditor {
public:
    enum Tab {
        kProduits, kCharges, kVolume, kExter, kAvance, kProdImmo, kTravail, kValInv, kPiedHa, kProdPied, kChPied,
        kTabCount
    };

    // What the window shows beside the grids.
    struct Display {
        std::string title;
        bool inUse = false;  // the activity is used: it cannot be deleted
        bool catchCrop = false;
        bool tabVisible[kTabCount] = {};
        bool tabEnabled[kTabCount] = {};
        bool pickerVisible = true, pickerEnabled = true;
        std::string pickerCaption;
        bool emptyEnabled = true, copyRightEnabled = true;
        // Typed by the user in the window, read by the check of the immobilised production.
        std::string amortizationDuration, amortizationStart;
        bool amortizationReadOnly = false;
        std::string needsTotal;
        std::string calendarShown;
    };

    ActivityEditor(platform::GridEntryForm& form, ActivityView& view, EditorServices services);
    ~ActivityEditor();
    ActivityEditor(const ActivityEditor&) = delete;
    ActivityEditor& operator=(const ActivityEditor&) = delete;

    // The grids of the tabs in Tab order, and the side grids of total charges
    // beside the advances and the immobilised production.
    void setGrids(platform::GridModel* const (&grids)[kTabCount], platform::GridModel& advanceSide,
                  platform::GridModel& fixedAssetSide);
    platform::GridModel& grid(int tag) const { return *grids_[tag]; }
    platform::GridModel& advanceSide() const { return *advanceSide_; }
    platform::GridModel& fixedAssetSide() const { return *fixedAssetSide_; }

    // The activity edited and the species naming its phases, found again: null when
    // none, or once it went.
    CL_Atelier* Atelier() const { return activity_.find(services_.data); }
    int Nature = 0;
    CL_Espece* Espece() const { return species_.find(services_.data); }
    CL_BesTrav* BesTravEnCours = nullptr;
    bool Initialise = false;
    Display display;
    // Tab captions, as the messages name the grids.
    std::string tabTitles[kTabCount];
    // The work calendars (their number as code), those with a need marked "*",
    // then "[...]" that opens their manager.
    platform::ListModel LBCalendrier;

    // Hooks to windows made elsewhere; each does nothing while empty.
    std::function<void()> hideItemPicker;  // hides the item picker
    // Hides the list of product lines of the volume charges: its choice goes to that
    // tab's grid, and to the activity it was filled with.
    std::function<void()> hideProductList;
    std::function<void()> openCalendars;   // the work-calendar manager
    // The activity went (removed, or the data replaced): the editor let it go.
    std::function<void()> recordWent;

    // ----- opening and closing
    // Takes an activity to edit (its species, when given, names the phases).
    void open(CL_Atelier* atelier, int nature, CL_Espece* espece);
    // Lines of the item grids not stored yet that name an item deleted elsewhere since
    // they were seen leave their grid, said in one message; the items of the others
    // are noted. Before the lines are read, and after a picker gave one its item.
    void keepLinesToItemsThere();
    // The window is activated: a first full set-up, later the calendars reviewed.
    void activate();
    bool closeQuery();

    // ----- grid steps
    void DefinirLesGrilles();
    void IniGrille(platform::GridModel& g);
    void VersGrille(platform::GridModel& g);
    void EntreeCell(int col, int row);
    bool ControleCell(int col, int row);
    bool Stocker();

    void AfficheAtelier();
    bool VerifOnglet();
    bool PCChanging() { return VerifOnglet(); }
    void PCChange(int tag);
    // A tab chosen by the user: false (and the tab left shown again) when its grid does not pass.
    bool tabChosen(int tag);
    int currentTab() const;
    void DeGrilleCourante();
    void DeGrilleTout();
    bool VerifAtelier();
    // The value cells of the grid are numbers: the first that is not gets its box and
    // the cursor, and the answer is false.
    bool numbersReadable(platform::GridModel& grid);
    CL_ItemParAtelier* TrouveChargeVolume(int no) const;
    void LibelleBtProduit(int col);

    // ----- commands on the current grid
    void deleteRow();
    void emptyGrid();
    void copyRight();
    void copyDown();
    void setCatchCrop(bool catchCrop);
    // The product list wrote a product into the volume row under the cursor.
    void volumeProductChosen();
    // The spreadsheet program wrote into the current grid.
    void spreadsheetRead();

    // ----- labour tab
    CL_Calendrier* chosenCalendar() const;
    void LBCalendrierClick();
    void fillCalendarList();
    void clearLabourGrid();
    // Shows a need copied from another activity as the need of the chosen calendar;
    // the editor owns it until it is stored.
    void showCopiedNeed(CL_BesTrav* copy);
    void deleteNeed();

private:
    std::string text(const char* key) const;
    void tell(const std::string& text, const std::string& caption, Dialogs::Icon icon) const;
    std::string rowWithout(const char* key, const std::string& grid, int row) const;
    CL_Vecteur<CL_ItemParAtelier>* vectorOf(int tag) const;
    bool isCurrent(int tag) const;
    void showProductsTab();
    void showTitle();
    void titlePeriods(platform::GridModel& g, int firstCol, int row = 0);
    void layOutPeriods(platform::GridModel& g, int rows, int firstWidth);
    void loadItems(platform::GridModel& g);
    void loadVolumes(platform::GridModel& g);
    void readItems(platform::GridModel& g, CL_Vecteur<CL_ItemParAtelier>& v, int firstCol);
    void dropOrphanVolumes();
    void fillSide(platform::GridModel& side);
    void updateLabourTotals();
    void filledTo(platform::GridModel& g, int toCol, int toRow);
    void showNeed(CL_BesTrav* need);
    bool storeNeed();
    void dropNewNeed();
    bool calendarListIsCurrent() const;
    // The editor's answer to what moved: when the activity went, it lets it go without storing.
    void followData(const model::DataMoved& moved);
    void letGo();
    bool checkItem(int col, int row);
    bool checkVolume(int col, int row);
    bool checkRows();
    bool checkFixedAssets();
    void orderFromGrids();
    void setNeedsTotal(std::string text);

    EditorServices services_;
    platform::GridEntryForm& form_;
    ActivityView& view_;
    model::DataFollower follower_{services_.data, "activity editor",
                                  [this](const model::DataMoved& m) { followData(m); }};
    platform::GridModel* grids_[kTabCount] = {};
    // The item (slot 0) and the charge (slot 1) each line of the item grids names.
    model::RowLinks<CL_Item, std::pair<const CL_ItemParAtelier*, int>>& itemLinks_ =
        follower_.rowLinks<CL_Item, std::pair<const CL_ItemParAtelier*, int>>(model::RecordKind::Item);
    platform::GridModel* advanceSide_ = nullptr;
    platform::GridModel* fixedAssetSide_ = nullptr;
    // A need made in the labour tab or copied from another activity, owned here
    // until it is stored into the activity.
    std::unique_ptr<CL_BesTrav> newNeed_;
    // Needs stored or deleted in memory by the labour tab, to be written at the next store.
    bool needsToWrite_ = false;
    bool calendarsToReview_ = false;  // the calendar manager was opened from the list
    model::HeldRecord<CL_Atelier>& activity_ = follower_.record<CL_Atelier>();
    model::HeldRecord<CL_Espece>& species_ = follower_.record<CL_Espece>();
    void holdActivity(CL_Atelier* activity);
    void holdSpecies(CL_Espece* species);
};

}  // namespace tarvel::ui
