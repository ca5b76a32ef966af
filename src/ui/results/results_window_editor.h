#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "forms/record_editors.h"
#include "model/data_follow.h"
#include "model/held_records.h"
#include "results/comparison_editor.h"
#include "list_model.h"
#include "tree_model.h"
#include "output/chart.h"
#include "output/output_dispatch.h"

class CL_Excel;
struct CL_Agriculteur;
struct CL_Elt;
struct CL_Ensemble;
struct CL_SystemeUnite;
struct DataSet;

namespace tarvel::ui {

// The results window without any window: the farm whose outputs are produced, the
// device and precision chosen, what an entry of the list gives on that device, the
// conversion of the results into another currency (undone on close) and the two
// chart lists.
//
// The chart lists hold copies of the dictionary elements picked, never the
// dictionary's own: a recomputation, a conversion or a new dictionary frees or moves
// those. A copy is bound to the farm shown when the chart is asked for, and the
// chart is given the values, not the element.
class ResultsWindowEditor {
public:
    // The most elements an axis of the chart draws.
    static constexpr int kMaxChartElements = 10;

    explicit ResultsWindowEditor(EditorServices services);
    ~ResultsWindowEditor();
    ResultsWindowEditor(const ResultsWindowEditor&) = delete;
    ResultsWindowEditor& operator=(const ResultsWindowEditor&) = delete;

    // ----- opening and lifecycle
    // The window is opened on a farm: `Etat` 0, the result mode from the farm's name,
    // the farm current. A conversion still in force on another farm is undone first.
    void open(CL_Agriculteur& farm);
    // Opened on the results of a set: its total farm in the result mode of a set,
    // the caption the set's name and variant number.
    void openSet(CL_Ensemble& set);
    // The caption: the "L_ResDe" text followed by the farm's name and criteria.
    std::string caption() const;
    // The set-up of the first activation (`Etat` 0): the currency shown and the
    // farm and currency of before any conversion; `Etat` stays 0.
    void setUp();
    // `OuvreStandard`: `Etat` 1.
    void standard() { Etat = 1; }
    // What the conversion window's OK (true) or cancel asks: `Convertir`, and `Etat` 2
    // on OK so that the next activation converts.
    void conversionChoice(bool convert);
    // The activation after the conversion window (`Etat` 2): converts `AgriOrigine`
    // again, or goes back to it; false with the message told when no conversion is
    // current (the results stay unconverted).
    bool activateAfterConversion();
    // Closing: the currency and farm of before the first conversion; the converted
    // copy goes.
    void close();
    // The farm goes elsewhere (deleted, pruned): the window forgets it.
    void forget();

    // The window let go of everything it showed: the data went wholesale (a file read,
    // a purge) or the farm shown was removed (deleted, cut from its series, its set
    // deleted). The window hides itself.
    std::function<void()> recordWent;

    // The farm shown and the farm opened, each null once it went (the data replaced,
    // or the farm removed) until the window lets them go.
    CL_Agriculteur* farm() const { return opened_.find(services_.data) ? shown() : nullptr; }
    CL_Agriculteur* originalFarm() const { return origin(); }
    bool converted() const { return showsConverted_ && AgriConverti != nullptr; }
    // The name of the currency shown (`EdMonnaie`).
    const std::string& currencyName() const { return currencyName_; }

    int Etat = 0;
    int Convertir = 0;

    // ----- outputs
    // The devices the program has the outputs of: all of them.
    static bool deviceAvailable(output::OutputDevice device);
    output::OutputDevice device() const { return device_; }
    // A device not available is refused (false) and the one checked stays.
    bool setDevice(output::OutputDevice device);
    // `RGPrecision`: 0 "0", 1 "2".
    void setPrecision(int index) { NbDecimales = index == 1 ? 2 : 0; }
    int NbDecimales = 0;
    // What the entry gives for the farm on the device checked; nothing without a farm.
    output::OutputAction ChoixSortie(int entry);
    // Whether the output is one the program does not produce yet: none left.
    static bool outputAvailable(const output::OutputAction& action);
    // The farm whose long-duration series the table shows: the farm shown (the one
    // converted when a conversion is in force); null when it has no series.
    CL_Agriculteur* longDurationFarm();
    // The table of the farm shown into the open file of `excel`, which the caller
    // closes; the account tables work the farm's accounts out again first. False,
    // with nothing written, without a farm.
    bool writeTable(output::SpreadsheetTable table, CL_Excel& excel);
    // A message an output gives instead of a product.
    void showMessage(const output::ShowMessage& message) const { tell(message.text()); }

    // `AjouteEtats`: a root "Etats" in the dictionary tree, a node per output-state
    // category and under each, a node per state of it carrying an element of nature 20
    // (owned by the node) that names the state.
    static void addStates(DataSet& data, platform::TreeModel& tree);

    // ----- chart
    platform::ListModel LBGauche, LBDroit;
    int axis = 0;  // `RGAxe`: 0 left, 1 right
    platform::ListModel& list(int side) { return side == 0 ? LBGauche : LBDroit; }
    // A copy of the element goes at the end of the list of that side; false when the
    // side already holds the maximum.
    bool addElement(int side, const CL_Elt& element, const std::string& name);
    // "Supprime 1": the selected entry; nothing when none is. "Supprime Tout".
    void removeSelected(int side);
    void removeAll(int side) { list(side).Clear(); }
    struct Chart {
        std::vector<output::ChartSeries> left, right;
        int firstYear = 0;
        std::string caption;
    };
    // "Afficher": the series of both lists, bound to the farm shown; null, after the
    // message, when both lists are empty or one holds more than the maximum.
    std::optional<Chart> chart();

    // ----- comparisons
    // Not offered on the results of a set.
    bool comparisonAllowed() const;
    ComparisonEditor comparison;
    // The farm check list is filled, all ticked, at the first set-up over the data set
    // in use: true once when it is due.
    bool farmListDue();

private:
    void tell(const std::string& text) const;
    std::vector<output::ChartSeries> series(const platform::ListModel& list) const;
    bool farmLevel() const;
    std::string systemName(const CL_SystemeUnite* system) const;

    EditorServices services_;
    model::DataFollower follower_{services_.data, "results window",
                                  [this](const model::DataMoved& m) { followData(m); }};
    // The farm opened (a set's total farm for a set), and its converted copy.
    model::HeldRecord<CL_Agriculteur>& opened_ = follower_.record<CL_Agriculteur>();
    std::unique_ptr<CL_Agriculteur> AgriConverti;
    bool showsConverted_ = false;  // the copy is the farm shown
    bool originSet_ = false;       // the set-up kept the farm opened as the origin
    // The currency in force at the set-up, put back when the window closes.
    model::HeldRecord<CL_SystemeUnite>& MonnaieOrigine = follower_.record<CL_SystemeUnite>();
    bool originKept_ = false;
    // The farm shown: the converted copy, or the farm opened, found again.
    CL_Agriculteur* shown() const;
    // The farm opened once the set-up kept it.
    CL_Agriculteur* origin() const { return originSet_ ? opened_.find(services_.data) : nullptr; }
    // The answer to what moved, before each command: the data went wholesale or the farm
    // shown was removed, so the farms, the currency and the elements picked went with
    // them; the window forgets them and puts back nothing into the new data. Anything
    // removed makes the comparison's farm lists due again.
    void followData(const model::DataMoved& moved);
    // The comparison's farm lists were filled from the data as they stand.
    bool farmListFilled_ = false;
    std::string currencyName_;
    std::string setCaption_;  // the set shown, when the farm is a set's total
    output::OutputDevice device_ = output::OutputDevice::PrintPreview;
};

}  // namespace tarvel::ui
