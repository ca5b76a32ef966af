#pragma once

#include <functional>
#include <string>
#include <vector>

#include "forms/record_editors.h"
#include "model/data_follow.h"
#include "model/held_records.h"
#include "grid_entry_form.h"
#include "grid_model.h"

struct CL_Conversion;
struct CL_SystemeUnite;

namespace tarvel::ui {

// The conversion of results into another money unit without any window: the
// conversions offered, the one current in the data set, its two unit systems
// and its ten yearly rates typed in one direction (0: from the base currency,
// 1: from the output unit) or the other, read back into the conversion; the
// deletion of one conversion or of all, each after its question.
class ConversionEditor : public virtual platform::GridEntryForm {
public:
    ConversionEditor(platform::GridModel& grid, EditorServices services);

    bool TauxModifies = false;
    bool installed = false;
    // What the results window does with the choice: true to convert (OK), false not.
    std::function<void(bool convert)> conversionChoice;

    // ----- grid steps
    void Personnaliser() override;
    void DefinirLesGrilles() override;
    void IniGrille(platform::GridModel& grid) override;
    void VersGrille(platform::GridModel&) override {}
    void EntreeCell(int col, int row) override;
    void CellDebut() override {}
    bool Stocker() override;

    // ----- what the window shows
    // The conversions of the choice box, and the one it shows (-1: none).
    // The conversions offered, found again: null for one deleted since.
    std::vector<CL_Conversion*> choices() const;
    int choiceShown() const { return choiceShown_; }
    // "???" in the box: there was no conversion to show.
    bool noneToChoose() const { return noneToChoose_; }
    // The units of the base currency and of the output system, as last shown.
    const std::string& baseUnit() const { return baseUnit_; }
    const std::string& outputUnit() const { return outputUnit_; }
    // The direction of the rates typed: 0 from the base currency, 1 from the output unit.
    int direction() const { return direction_; }

    // ----- commands
    // The first activation with a currency: the grid laid out, the years of the
    // current farm, every conversion offered and the first one current. False when
    // there was nothing to do.
    bool install();
    // False, the direction kept, when a rate typed is no number (its box shown).
    bool chooseDirection(int direction);
    void chooseConversion(int choice);
    // The conversion made current elsewhere (the list) is offered and shown.
    void AjouteConversion();
    void AffConversion();
    bool LireTaux();
    // Rates only: digits, the point and backspace; a refused key becomes 0.
    void ConversionKeyPress(char& key);
    void BtReportDroitClick();
    // OK: the rates typed read, the choice told, the last year's rate kept for the
    // eleventh value. Without a conversion it is a cancel. False, nothing told, when a
    // rate typed is no number.
    bool BtBnOkClick();
    void BtBnAnnulClick();
    // After its question: false when the user said no (or there was nothing).
    bool BtBnSupClick();
    bool BtBnVideToutClick();

    CL_Conversion* current() const;

protected:
    std::string followerName() const override { return "conversions"; }

private:
    void showUnits();
    void showRates(bool fromBase);
    void showYears();

    platform::GridModel& grid_;
    EditorServices services_;
    // The conversions offered when the window was installed, found again when chosen:
    // held by the grid form's follower.
    std::vector<model::HeldRecord<CL_Conversion>>& choices_ = follower().records<CL_Conversion>();
    void offerEveryConversion();
    int choiceShown_ = -1;
    bool noneToChoose_ = false;
    std::string baseUnit_, outputUnit_;
    int direction_ = 1;
};

// The list of conversions without any window: a choice makes a conversion
// current; a new one is made from a unit system and a name asked for.
class ConversionListEditor {
public:
    explicit ConversionListEditor(EditorServices services) : services_(services) {}

    std::vector<CL_Conversion*> conversions() const;
    // Makes the conversion of a list entry current: `id` its identity when the list
    // was filled. False when it went since (the list is to be filled again).
    bool choose(CL_Conversion* conversion, model::RecordId id);
    // A conversion from the currency to `system`, named by the user (the system's
    // first unit offered), appended and made current; null when cancelled.
    CL_Conversion* create(CL_SystemeUnite* system);

private:
    EditorServices services_;
};

}  // namespace tarvel::ui
