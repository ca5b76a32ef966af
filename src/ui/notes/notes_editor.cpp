#include "notes/notes_editor.h"

#include <array>
#include <initializer_list>
#include <utility>
#include <vector>

#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_Calendrier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Ensemble.h"
#include "model/CL_EtatSortie.h"
#include "model/CL_Indicateur.h"
#include "model/CL_Tendance.h"
#include "model/DataSet.h"

namespace tarvel::ui {

namespace {

constexpr std::array<std::string_view, 6> kItemGridTags = {"DefItem",     "DefProduit",  "DefVariable",
                                                           "DefChStruct", "DefBestiaux", "DefZone"};

template <class T>
std::string* notesOf(T* object) {
    return object ? &object->Notes : nullptr;
}

// Lets go of the record of a slot once it went; true when it did.
template <class T>
bool lostFrom(model::HeldRecord<T>& slot, const DataSet& data) {
    if (!slot.id() || slot.find(data)) return false;
    slot.letGo();
    return true;
}

}  // namespace

NotesEditor::NotesEditor(EditorServices services)
    : follower_(services.data, "notes", [this](const model::DataMoved& m) { followData(m); }),
      objects(follower_),
      services_(std::move(services)) {}

bool NotesEditor::isKnownTag(std::string_view tag) {
    for (std::string_view t : {kFarm, kMain, kActivity, kCalendar, kUnits, kVat, kFarmList, kSet, kPriceTrend,
                               kQuantityTrend, kIndicator, kOutputState, kSpecies})
        if (t == tag) return true;
    return isItemGridTag(tag);
}

bool NotesEditor::isItemGridTag(std::string_view tag) {
    for (std::string_view t : kItemGridTags)
        if (t == tag) return true;
    return false;
}

void NotesEditor::followData(const model::DataMoved& moved) {
    using model::RecordKind;
    if (!moved.lost({RecordKind::Category, RecordKind::Calendar, RecordKind::Activity, RecordKind::Farm,
                     RecordKind::Set, RecordKind::VariationSet, RecordKind::Indicator, RecordKind::OutputState}))
        return;
    const DataSet& d = services_.data;
    const std::string_view tag = VientDe;
    // Only the record that went is let go of, with the change typed for it.
    bool went = false, lost = false;
    auto letGo = [&](auto& slot, bool shown) {
        if (!lostFrom(slot, d)) return;
        went = true;
        lost |= shown;
    };
    letGo(objects.category, isItemGridTag(tag));
    letGo(objects.calendar, tag == kCalendar);
    letGo(objects.activity, tag == kActivity);
    letGo(objects.farm, tag == kFarm);
    letGo(objects.set, tag == kSet);
    letGo(objects.trend, tag == kPriceTrend || tag == kQuantityTrend);
    letGo(objects.indicator, tag == kIndicator);
    letGo(objects.outputState, tag == kOutputState);
    if (lost || moved.replaced) Modifie = false;
    if (went && recordWent) recordWent();
}

std::string* NotesEditor::target() {
    DocumentTexts& doc = services_.data.Document;
    const std::string_view tag = VientDe;
    if (tag == kFarm) return notesOf(held(objects.farm));
    if (tag == kMain) return &doc.Notes;
    if (tag == kActivity) return notesOf(held(objects.activity));
    if (isItemGridTag(tag)) return notesOf(held(objects.category));
    if (tag == kCalendar) return notesOf(held(objects.calendar));
    if (tag == kUnits) return &doc.NotesSysUnite;
    if (tag == kVat) return vatNotes;
    if (tag == kFarmList) return &doc.NotesAgri;
    if (tag == kSet) return notesOf(held(objects.set));
    if (tag == kPriceTrend || tag == kQuantityTrend) return notesOf(held(objects.trend));
    if (tag == kIndicator) return notesOf(held(objects.indicator));
    if (tag == kOutputState) return notesOf(held(objects.outputState));
    if (tag == kSpecies) return &doc.NotesEspece;
    return nullptr;
}

void NotesEditor::commitPending() {
    if (Modifie) FormCloseQuery();
}

void NotesEditor::load(std::string_view tag, const std::string& newCaption) {
    VientDe = std::string(tag);
    caption = newCaption;
    const std::string* notes = target();
    Memo = notes ? *notes : std::string();
    Modifie = false;
}

bool NotesEditor::open(std::string_view tag, const std::string& newCaption) {
    commitPending();
    load(tag, newCaption);
    return true;
}

void NotesEditor::notStoredYet(const std::string& name) const {
    services_.tell(services_.text("CL_Trad", "L_PasStocke"), name, Dialogs::Icon::Warning);
}

void NotesEditor::MemoChange(const std::string& text) {
    if (text == Memo) return;
    Memo = text;
    Modifie = true;
}

void NotesEditor::BtBnVideToutClick() {
    if (!services_.askYesNo(services_.textOr(kSection, "L_EffaceTout", "j'efface tout ?"),
                            services_.textOr(kSection, "L_EffacerTout", "EFFACER TOUT"), Dialogs::Icon::Question))
        return;
    Memo.clear();
    Modifie = true;
}

bool NotesEditor::FormCloseQuery() {
    if (!Modifie) return false;
    Modifie = false;
    std::string* notes = target();
    if (!notes) {
        // No opener of the program gives an unknown tag: a fault of the program, said as is.
        // A known tag whose object went has nothing left to store into.
        if (!isKnownTag(VientDe)) services_.tell(" Oubli NoteAgriFrm  VientDe ????", "", Dialogs::Icon::Warning);
        return false;
    }
    *notes = Memo;
    services_.writeFile();
    return true;
}

platform::PrintDocument NotesEditor::printout() const {
    return platform::textDocument(caption, Memo, platform::Orientation::Portrait,
                                  platform::Font{"Courier", 10, false, false, platform::colors::Black});
}

}  // namespace tarvel::ui
