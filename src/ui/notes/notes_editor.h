#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "drawing.h"
#include "forms/record_editors.h"
#include "model/data_follow.h"
#include "model/held_records.h"

struct CL_Agriculteur;
struct CL_Atelier;
struct CL_Calendrier;
struct CL_Categorie;
struct CL_Ensemble;
struct CL_EtatSortie;
struct CL_Indicateur;
struct CL_Tendance;

namespace tarvel::ui {

// The records whose notes the editor can hold, one slot per kind; the caller tag
// says which slot (or which text of the data set) an opening is about.
// The slots are holders of the editor's follower.
struct NotesObjects {
    explicit NotesObjects(model::DataFollower& follower)
        : category(follower.record<CL_Categorie>()),
          calendar(follower.record<CL_Calendrier>()),
          activity(follower.record<CL_Atelier>()),
          farm(follower.record<CL_Agriculteur>()),
          set(follower.record<CL_Ensemble>()),
          trend(follower.record<CL_Tendance>()),
          indicator(follower.record<CL_Indicateur>()),
          outputState(follower.record<CL_EtatSortie>()) {}
    model::HeldRecord<CL_Categorie>& category;
    model::HeldRecord<CL_Calendrier>& calendar;
    model::HeldRecord<CL_Atelier>& activity;
    model::HeldRecord<CL_Agriculteur>& farm;
    model::HeldRecord<CL_Ensemble>& set;
    model::HeldRecord<CL_Tendance>& trend;
    model::HeldRecord<CL_Indicateur>& indicator;
    model::HeldRecord<CL_EtatSortie>& outputState;
};

// The shared notes editor without its window. An opener names itself by a tag and
// gives its object; the text shown is that object's notes, and closing after a
// change stores the text back into the same object and writes the data file.
class NotesEditor {
    // First: the slots of `objects` are its holders. The editor's answer to what moved:
    // after removals of the kinds it holds or another reading of a file, each record
    // held is found again or let go of; a change typed for a record gone, or for a text
    // read again, with it. A typed change otherwise stays pending.
    model::DataFollower follower_;

public:
    explicit NotesEditor(EditorServices services);
    NotesEditor(const NotesEditor&) = delete;
    NotesEditor& operator=(const NotesEditor&) = delete;
    virtual ~NotesEditor() = default;

    // Tags of the openers.
    static constexpr std::string_view kFarm = "AgriDefSim", kMain = "Main", kActivity = "Atelier",
                                      kCalendar = "DefCalendrier", kUnits = "SysUnite", kVat = "Tva",
                                      kFarmList = "GereAgri", kSet = "Ensemble", kPriceTrend = "AleaPrix",
                                      kQuantityTrend = "AleaRdt", kIndicator = "Indicateur",
                                      kOutputState = "DefEtatSortie", kSpecies = "Espece";
    // The item grids' tags, all about the category the grid shows.
    static bool isItemGridTag(std::string_view tag);
    static bool isKnownTag(std::string_view tag);

    std::string VientDe;
    NotesObjects objects;
    // The notes of the VAT window, which the data file does not hold.
    std::string* vatNotes = nullptr;
    std::string caption;
    std::string Memo;
    bool Modifie = false;

    // Openings: the tag and the object, then the object's notes shown under the
    // caption. A change still pending for the previous object is stored first.
    // A record its editor has not stored yet is not in the data: its notes wait until
    // it is, said so; false then, and nothing changed.
    bool open(std::string_view tag, const std::string& caption);  // tags naming a text of the data set
    bool open(std::string_view tag, CL_Categorie& o, const std::string& c) { return openSlot(objects.category, o, tag, c); }
    bool open(std::string_view tag, CL_Tendance& o, const std::string& c) { return openSlot(objects.trend, o, tag, c); }
    bool open(CL_Calendrier& o, const std::string& c) { return openSlot(objects.calendar, o, kCalendar, c); }
    bool open(CL_Atelier& o, const std::string& c) { return openSlot(objects.activity, o, kActivity, c); }
    bool open(CL_Agriculteur& o, const std::string& c) { return openSlot(objects.farm, o, kFarm, c); }
    bool open(CL_Ensemble& o, const std::string& c) { return openSlot(objects.set, o, kSet, c); }
    bool open(CL_Indicateur& o, const std::string& c) { return openSlot(objects.indicator, o, kIndicator, c); }
    bool open(CL_EtatSortie& o, const std::string& c) { return openSlot(objects.outputState, o, kOutputState, c); }
    // The farm list's general notes.
    void openFarmList(const std::string& caption) { open(kFarmList, caption); }
    // The record of a slot, found again; null when it holds none, or once it went.
    template <class T>
    T* held(const model::HeldRecord<T>& slot) const {
        return slot.find(services_.data);
    }
    CL_Agriculteur* farm() const { return held(objects.farm); }
    CL_Ensemble* set() const { return held(objects.set); }

    // The text typed (every change marks it modified).
    void MemoChange(const std::string& text);
    // A record held went (removed, or the data read again): the editor let go of it, and
    // of a change typed for it; the window shows what is left.
    std::function<void()> recordWent;
    // The change is forgotten for storing; the text stays as typed.
    void BtBnAnnuleClick() { Modifie = false; }
    // After "j'efface tout ?" answered Yes: the text emptied, which is a change.
    void BtBnVideToutClick();
    // Closing: a change goes into the object the tag designates and the data file is
    // written. True when something was stored.
    bool FormCloseQuery();

    // The text printed on as many pages as it needs.
    platform::PrintDocument printout() const;

    // The notes text the tag designates; null when the tag or its object is unknown,
    // or once its object went.
    std::string* target();

    static constexpr std::string_view kSection = "NoteAgri";

protected:
    EditorServices services_;

private:
    void load(std::string_view tag, const std::string& caption);
    void commitPending();
    // An opening on an object: a pending change stored, the object put in its slot, its notes loaded.
    template <class T>
    bool openSlot(model::HeldRecord<T>& slot, T& object, std::string_view tag, const std::string& caption) {
        if (model::findRecord<T>(services_.data, model::identityOf(&object)) != &object) {
            notStoredYet(caption);
            return false;
        }
        commitPending();
        slot.hold(&object, services_.data);
        load(tag, caption);
        return true;
    }
    void notStoredYet(const std::string& name) const;
    void followData(const model::DataMoved& moved);
};

}  // namespace tarvel::ui
