#pragma once

#include <functional>
#include <map>
#include <string>

#include "forms/record_editors.h"
#include "list_model.h"

struct CL_Categorie;
struct CL_Item;

namespace tarvel::ui {

// The floating list of the values of one classification kind, without widgets: a
// value chosen goes to the window that opened the list, found by its caller tag.
class ValuePickerEditor {
public:
    explicit ValuePickerEditor(EditorServices services);
    ValuePickerEditor(const ValuePickerEditor&) = delete;
    ValuePickerEditor& operator=(const ValuePickerEditor&) = delete;
    virtual ~ValuePickerEditor() = default;

    static constexpr const char* kFromFarmDialog = "NouvAgri";
    static constexpr const char* kFromSimulationDefinition = "AgriDefSim";

    tarvel::platform::ListModel LBTypeZone;
    std::string VientDe;
    // The window that takes a chosen value, by the caller tag it opens the list with.
    std::map<std::string, std::function<void(CL_Item& value)>> valueTakers;

    // Every value of the kind, in vector order; the kind's name is the caption.
    void fill(const CL_Categorie& kind);
    const std::string& kindName() const { return kindName_; }
    // The value of the chosen entry to its caller; a caller without a taker is told.
    void LBTypeZoneClick();

private:
    EditorServices services_;
    std::string kindName_;
};

}  // namespace tarvel::ui
