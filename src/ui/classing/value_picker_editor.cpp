#include "classing/value_picker_editor.h"

#include <utility>

#include "common/dialogs.h"
#include "model/CL_Categorie.h"
#include "model/CL_Item.h"
#include "model/DataSet.h"

namespace tarvel::ui {

ValuePickerEditor::ValuePickerEditor(EditorServices services) : services_(std::move(services)) {
    LBTypeZone.OnClick = [this] { LBTypeZoneClick(); };
}

void ValuePickerEditor::fill(const CL_Categorie& kind) {
    kindName_ = kind.Nom;
    LBTypeZone.Clear();
    for (CL_Item* v : services_.data.V_TypeZone)
        if (v && v->Categorie == &kind) LBTypeZone.Add(v->Nom, tarvel::platform::Payload::of(v));
}

void ValuePickerEditor::LBTypeZoneClick() {
    CL_Item* value = LBTypeZone.Objects<CL_Item>(LBTypeZone.ItemIndex());
    if (!value) return;
    auto taker = valueTakers.find(VientDe);
    if (taker == valueTakers.end() || !taker->second) {
        services_.tell("Oubli dans LBTypeZone", "", Dialogs::Icon::Warning);
        return;
    }
    taker->second(*value);
}

}  // namespace tarvel::ui
