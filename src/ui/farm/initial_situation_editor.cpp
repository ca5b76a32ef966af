#include "farm/initial_situation_editor.h"

#include "calc/calculation_context.h"
#include "calc/farm_calculation.h"
#include "common/numbers.h"
#include "common/text.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/DataSet.h"

namespace tarvel::ui {

InitialSituationEditor::InitialSituationEditor(EditorServices services) : services_(std::move(services)) {}

void InitialSituationEditor::openOn(CL_Agriculteur& farm) { farm_.hold(&farm, services_.data); }

CL_Agriculteur* InitialSituationEditor::farm() const { return farm_.find(services_.data); }

void InitialSituationEditor::forget() {
    farm_.letGo();
    modified_ = false;
}

float* InitialSituationEditor::field(Box box) const {
    CL_Agriculteur* f = farm();
    if (!f) return nullptr;
    if (box == kTresoIni) return &f->TresoIni;
    CL_TvaEntIni* tva = f->TvaIni;
    if (!tva) return nullptr;
    switch (box) {
        case kTvaRecue: return &tva->TvaRecue;
        case kTvaVersee: return &tva->TvaVersee;
        case kAcompteMai: return &tva->AcompteMai;
        case kAcompteAout: return &tva->AcompteAout;
        case kAcompteNov: return &tva->AcompteNov;
        case kAcompteFev: return &tva->AcompteFev;
        default: return nullptr;
    }
}

void InitialSituationEditor::FormActivate() {
    modified_ = false;
    const CL_Agriculteur* f = farm();
    if (!f) return;
    const int y0 = f->firstYear();
    const std::string before = std::to_string(y0 - 1);
    auto text = [this](std::string_view key, std::string_view french) {
        return services_.textOr("SituDepartFrm", key, french) + " ";
    };
    labels_[kTvaRecue] = text("L_TvaEncaissee", "Tva Encaiss\xe9" "e") + before;
    labels_[kTvaVersee] = text("L_TvaVersee", "Tva Vers\xe9" "e") + before;
    labels_[kAcompteMai] = text("L_AcompteMai", "Acompte Mai") + before;
    labels_[kAcompteAout] = text("L_AcompteAout", "Acompte Aout") + before;
    labels_[kAcompteNov] = text("L_AcompteNov", "Acompte Nov") + before;
    labels_[kAcompteFev] = text("L_AcompteFev", "Acompte F\xe9v") + std::to_string(y0);
    for (int b = 0; b < kBoxCount; ++b)
        if (const float* f = field(static_cast<Box>(b))) texts_[b] = showAmount(*f);
}

bool InitialSituationEditor::EdKeyPress(Box box, char key) {
    modified_ = true;
    if (box != kTresoIni && box != kTvaRecue) return true;
    if (tarvel::text::isAsciiDigit(key) || key == '.' || key == '\b') return true;
    // A negative cash at the start must be possible to type.
    return box == kTresoIni && key == '-';
}

forms::NumberField InitialSituationEditor::fieldOf(Box box) {
    return box == kTvaRecue ? forms::decimalField(0) : forms::decimalField();
}

std::optional<float> InitialSituationEditor::read(Box box) {
    const forms::NumberField f = fieldOf(box);
    const forms::CellNumber n = forms::readCellNumber(texts_[box], f);
    if (n.ok()) return static_cast<float>(n.value);
    services_.tell(forms::numberRefusalMessage(n.error, f), "", Dialogs::Icon::Warning);
    if (const float* stored = field(box)) texts_[box] = showAmount(*stored);
    return std::nullopt;
}

bool InitialSituationEditor::boxLeft(Box box) {
    float* f = field(box);
    if (!f) return false;
    const std::optional<float> value = read(box);
    if (!value) return false;
    if (*value != *f) modified_ = true;
    *f = *value;
    texts_[box] = showAmount(*value);
    return true;
}

bool InitialSituationEditor::BtClBasClick() {
    const std::optional<float> value = read(kAcompteMai);
    if (!value) return false;
    for (Box b : {kAcompteMai, kAcompteAout, kAcompteNov, kAcompteFev}) {
        if (float* f = field(b)) *f = *value;
        texts_[b] = showAmount(*value);
    }
    modified_ = true;
    return true;
}

bool InitialSituationEditor::FormCloseQuery() {
    CL_Agriculteur* f = farm();
    if (!modified_ || !f) return true;
    services_.writeFile();
    calc::calculateFarm(services_.calculation(*f));
    return true;
}

std::string InitialSituationEditor::showAmount(float value) { return tarvel::numbers::formatNumber(value, 0); }

}  // namespace tarvel::ui
