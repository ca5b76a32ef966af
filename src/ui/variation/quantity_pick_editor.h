#pragma once

#include <functional>
#include <string>

#include "forms/record_editors.h"

struct CL_Tendance;

namespace tarvel::platform {
class GridModel;
class TreeNode;
}  // namespace tarvel::platform

namespace tarvel::ui {

// What the quantity picker acts on: the grid of the quantity editor it serves and
// that editor's set, through hooks the editor sets when it shows the picker.
struct QuantityPickTarget {
    // The calling grid: its Tag is the kind code (0 to 5), its Col the current column.
    tarvel::platform::GridModel* grid = nullptr;
    // The set the editor shows; null when none.
    std::function<CL_Tendance*()> currentSet;
    // The family of the manager's current kind (0 products, 1 charges, 21
    // externalities); unset, the family of the grid's kind code.
    std::function<int()> family;
    // 0 or 2: the decimals of the editor's precision switch; unset, 0.
    std::function<int()> decimals;
    // Shows the set again once lines were added to it.
    std::function<void()> redisplay;

    bool bound() const { return grid != nullptr; }
};

// The quantity picker without widgets: a double-clicked item gives one new line
// for every activity of the family that uses it and has none yet, added to the set
// at once; "[...]" asks for the dictionary's manager instead.
class QuantityPickEditor {
public:
    explicit QuantityPickEditor(EditorServices services);
    QuantityPickEditor(const QuantityPickEditor&) = delete;
    QuantityPickEditor& operator=(const QuantityPickEditor&) = delete;
    virtual ~QuantityPickEditor() = default;

    QuantityPickTarget target;

    // Value decimals taken from the editor, base decimals 2.
    int valueDecimals = 0;
    int baseDecimals = 2;

    // Activation: the decimals, and the caption by the grid's kind code; empty (and
    // the user told) for a code the picker does not serve.
    std::string activate();

    struct Pick {
        enum class Kind { Nothing, OpenManager, Added, NothingToAdd } kind = Kind::Nothing;
        int nature = -1;  // OpenManager: the dictionary's nature code
        int added = 0;
    };
    // The double click on `node` (the tree's selection; null when none).
    Pick pick(const tarvel::platform::TreeNode* node);

    // The dictionary manager's nature code for a kind code: 0 products, 1 charges,
    // 3 externalities; -1 for another code.
    static int managerNatureOfTag(int tag);

private:
    EditorServices services_;
};

}  // namespace tarvel::ui
