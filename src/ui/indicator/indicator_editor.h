#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "forms/record_editors.h"
#include "model/data_follow.h"
#include "model/held_records.h"
#include "output/chart.h"

struct CL_Categorie;
struct CL_Indicateur;
struct CL_Prog;
struct CL_SystemeUnite;

namespace tarvel::ui {

// The editor of one indicator without any widget: its formula as text, compiled and
// tried on the current farm, and the close that keeps or drops the change. The
// window shows `display` again whenever `shown` is called.
//
// An indicator made or copied by the manager is owned here until the user keeps it:
// only then does it enter the data set's indicators; closed without keeping it, it is freed. That
// ownership is the "new" mark: the evaluator's Flag is never read for it.
class IndicatorEditor {
public:
    struct Display {
        std::string caption;  // the category's name
        std::string name;
        std::string text;     // the formula as the edit shows it
        bool modified = false;
        bool inUse = false;   // "Utilisé": something refers to the indicator
        bool writable = false;
    };

    // The ten values of the current farm, as "Résultat" shows them.
    struct Result {
        std::string title;  // "Indicateur: " and the name
        std::string name;
        int firstYear = 0;
        std::vector<float> values;
    };

    explicit IndicatorEditor(EditorServices services);
    ~IndicatorEditor();
    IndicatorEditor(const IndicatorEditor&) = delete;
    IndicatorEditor& operator=(const IndicatorEditor&) = delete;

    Display display;
    // The set-up of the first activation runs once per opening; the manager clears it.
    bool Initialise = false;

    // Hooks to windows made elsewhere; each does nothing while empty.
    std::function<void()> shown;                    // the window shows `display` again
    std::function<void()> refillTrees;              // the dictionary picker's and the manager's trees
    std::function<void()> hidePickers;              // the dictionary and keyword pickers
    std::function<void(CL_Indicateur*)> kept;       // the indicator's change was kept (inserted when new)
    std::function<void(CL_Indicateur*)> released;   // a new indicator was dropped and freed

    // The indicator shown: the new one owned here, or one of the data set's found again
    // (null once it went).
    CL_Indicateur* indicator() const { return fresh_ ? fresh_.get() : held_.find(services_.data); }
    bool isNew() const { return fresh_ != nullptr; }
    // The identity of the category the new indicator names (0 without one): it counts
    // as used while the indicator waits to be kept.
    model::RecordId pendingCategory() const { return fresh_ ? freshCategory_.id() : 0; }

    // ----- opening (by the manager)
    // An indicator of the data set, read-only.
    void open(CL_Indicateur* indicator, const std::string& caption);
    // A new (writable) or copied (read-only) indicator, owned here until kept.
    void openNew(std::unique_ptr<CL_Indicateur> indicator, const std::string& caption, bool writable);
    // The indicator shown went: the editor let it go without a question; the window hides.
    std::function<void()> recordWent;

    // The first activation of an opening: the element dictionary rebuilt, its tree
    // filled and bound to the current farm.
    void activate();

    // ----- the indicator's formula
    void AfficheIndicateur();
    void Modifiable(bool writable);
    // The user typed: "Modifié !" and the program no longer matches the text.
    void EditChange(const std::string& text);
    bool CompileIndicateur();
    bool CalculIndicateur();

    // ----- commands
    // "Résultat": the values of the current farm; none when it cannot be computed.
    std::optional<Result> resultat();
    // "Courbe": the indicator's series; none when it cannot be computed.
    std::optional<tarvel::output::ChartSeries> courbe();
    // The current farm's first simulated year (0 without one).
    int firstYear() const;
    // The printed formula: title and the lines of the text.
    std::string printTitle() const;
    std::vector<std::string> printLines() const;
    // "NETTOYER": empties the text after the question; true when emptied.
    bool emptyText();
    // Keeps the change: compiles, enters a new indicator into the data set, rebuilds
    // the element dictionary. False (the error log says why) when the text does not
    // compile, or (said) when a new one names a category or unit gone meanwhile.
    bool store();
    // The close question; true when the window may close.
    bool closeQuery();

private:
    std::string own(const char* key, const char* french) const;
    void letGo();
    void dropChange();
    void show();

    EditorServices services_;
    // The editor's answer to what moved: it lets go of its indicator when that went.
    model::DataFollower follower_{services_.data, "indicator"};
    model::HeldRecord<CL_Indicateur>& held_ = follower_.record<CL_Indicateur>();  // an indicator of the data set
    std::unique_ptr<CL_Indicateur> fresh_;
    // What the new indicator names, found again before it enters the data.
    model::HeldRecord<CL_Categorie>& freshCategory_ = follower_.record<CL_Categorie>();
    model::HeldRecord<CL_SystemeUnite>& freshSystem_ = follower_.record<CL_SystemeUnite>();
    // What the indicator had when it was opened, put back when its change is dropped.
    std::unique_ptr<CL_Prog> formerProgram_;
    float formerValues_[10] = {};
    char formerCompile_ = 0;
};

}  // namespace tarvel::ui
