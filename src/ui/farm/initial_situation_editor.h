#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "forms/cell_texts.h"
#include "forms/record_editors.h"
#include "model/data_follow.h"
#include "model/held_records.h"

struct CL_Agriculteur;

namespace tarvel::ui {

// The initial situation of a farm ("Situation de Départ") without its window: the
// cash at the start and the VAT position of the year before, seven boxes read the
// way of every numeric cell, each value stored into the farm as its box is left. Closing after a
// change writes the data file and computes the farm again.
class InitialSituationEditor {
public:
    enum Box { kTresoIni, kTvaRecue, kTvaVersee, kAcompteMai, kAcompteAout, kAcompteNov, kAcompteFev, kBoxCount };

    explicit InitialSituationEditor(EditorServices services);
    InitialSituationEditor(const InitialSituationEditor&) = delete;
    InitialSituationEditor& operator=(const InitialSituationEditor&) = delete;

    // "Treso Tva" of the farm window: the farm the window works on.
    void openOn(CL_Agriculteur& farm);
    // Null once the data set was replaced since the opening: the farm may be gone.
    CL_Agriculteur* farm() const;
    // The farm goes: nothing is kept of it.
    void forget();
    // The farm went elsewhere (removed, or the data read again): the editor forgot it;
    // the window closes.
    std::function<void()> recordWent;

    // Labels with the years, the seven amounts, "Modifié !" hidden.
    void FormActivate();
    // The label of a box: the VAT boxes name the year before the first (February the
    // first year); the initial treasury keeps its translated caption (empty here).
    const std::string& label(Box box) const { return labels_[box]; }
    // The text a box shows.
    const std::string& text(Box box) const { return texts_[box]; }
    bool modifiedShown() const { return modified_; }

    // A key typed in a box: true when it passes. The initial treasury takes digits, '.',
    // '-' and backspace ('\b'), the VAT collected the same without '-', the other boxes
    // any key. Every key shows "Modifié !", refused ones included.
    bool EdKeyPress(Box box, char key);
    // The box's text as typed or pasted (not yet stored).
    void setText(Box box, std::string text) { texts_[box] = std::move(text); }
    // The box is left: its text read, stored into its field at once and shown formatted.
    // A value that changes the field shows "Modifié !" (a pasted one too). A text that is
    // no number of the box's field is refused with its message: the field keeps its
    // value and the box shows it again; false then.
    bool boxLeft(Box box);
    // The May instalment into August, November and February as well (refused as a box is).
    bool BtClBasClick();
    // With "Modifié !" shown: the data file written, then the farm computed again.
    // Closing is always allowed.
    bool FormCloseQuery();

    // What a box takes: any amount, the VAT collected not below 0.
    static forms::NumberField fieldOf(Box box);
    // An amount as the boxes show it: 7 significant digits, no decimals, thousands separated.
    static std::string showAmount(float value);

    static constexpr int kHelpContext = 570;

private:
    float* field(Box box) const;
    // The box's text as a number of its field, or a message and none.
    std::optional<float> read(Box box);

    EditorServices services_;
    // The editor's answer to what moved: once its farm went, it forgets it.
    model::DataFollower follower_{services_.data, "initial situation", [this](const model::DataMoved&) {
                                      if (!farm_.went(services_.data)) return;
                                      forget();
                                      if (recordWent) recordWent();
                                  }};
    model::HeldRecord<CL_Agriculteur>& farm_ = follower_.record<CL_Agriculteur>();
    std::array<std::string, kBoxCount> labels_;
    std::array<std::string, kBoxCount> texts_;
    bool modified_ = false;
};

}  // namespace tarvel::ui
