/*
 * Puts a picked item into the grid's current row, replacing the item of an existing line or adding
 * a line. All checks and questions come before the first change, so a refused pick leaves the grid
 * as it was.
 */
#include "variation/item_pick_editor.h"

#include <memory>
#include <string>

#include "common/dialogs.h"
#include "forms/record_editors.h"
#include "grid_model.h"
#include "model/CL_Categorie.h"
#include "model/CL_Item.h"
#include "model/CL_Tendance.h"
#include "variation/trend_grid.h"

namespace tarvel::ui {

ItemRowPick placeItemInRow(platform::GridModel& g, CL_Item* item, const EditorServices& services,
                           const std::function<CL_Delta*(int row)>& lineOf) {
    namespace var = tarvel::variation;
    using Result = ItemPickTarget::PickResult;
    constexpr const char* kSection = "AleaPrixFrm";
    const int row = g.Row();
    // The default result is Ignored, so a pick with the cursor elsewhere ends without a message.
    if (!item || g.Col() != var::kColItem || row < 1 || row >= g.RowCount()) return {};
    for (int r = 1; r <= g.RowCount() - 3; ++r) {
        const CL_Delta* other = lineOf(r);
        if (other && other->Item == item) {
            services.tell(services.textOr(kSection, "L_Doublon", "Existe d\xE9j\xE0 !"),
                          services.textOr(kSection, "L_DoublonT", " DOUBLON"), Dialogs::Icon::Error);
            return {Result::Duplicate};
        }
    }
    CL_Delta* line = lineOf(row);
    if (line) {
        if (!services.askYesNo(services.textOr(kSection, "L_RemplacerQ", "A Remplacer ?"),
                               services.textOr(kSection, "L_RemplacerT", " ATTENTION"), Dialogs::Icon::Warning))
            return {Result::Declined};
    } else {
        // The grid takes ownership of the new line; the raw pointer stays usable because the row's
        // payload keeps the object.
        auto fresh = std::make_unique<CL_Delta>();
        line = fresh.get();
        g.setPayload(0, row, platform::Payload::adopt(std::move(fresh)));
        g.setCell(0, row, std::to_string(row));
    }
    line->NoItem = item->No;
    line->Item = item;
    g.setCell(var::kColItem, row, item->Nom);
    g.setCell(var::kColCategory, row, item->Categorie ? item->Categorie->Nom : std::string());
    // With 5 rows and a line in row 3, the grid grows to 6, and the next duplicate scan, ending at
    // 6 - 3 = 3, still covers that line.
    if (g.RowCount() >= 2 && lineOf(g.RowCount() - 2)) g.setRowCount(g.RowCount() + 1);
    return {Result::Placed, line, row};
}

}  // namespace tarvel::ui
