#include "dico/dictionary_tree_editor.h"

#include <memory>
#include <utility>
#include <vector>

#include "calc/element_binding.h"
#include "model/CL_Elt.h"
#include "model/DataSet.h"
#include "payload.h"

using tarvel::platform::Payload;
using tarvel::platform::TreeModel;
using tarvel::platform::TreeNode;

namespace {

// The nodes come in display order, each after its parent. Every node owns its
// element: a copy of the dictionary's, bound as it is now, which outlives the
// dictionary's own when that is made again.
void fill(TreeModel& tree, std::vector<tarvel::calc::DictionaryNode> nodes) {
    tree.BeginUpdate();
    tree.Clear();
    std::vector<TreeNode*> made(nodes.size(), nullptr);
    for (size_t i = 0; i < nodes.size(); ++i) {
        auto& n = nodes[i];
        if (!n.ownElement && n.element) n.ownElement = std::make_unique<CL_Elt>(*n.element);
        Payload data = n.ownElement ? Payload::adopt(std::move(n.ownElement)) : Payload();
        made[i] = tree.AddChild(n.parent >= 0 ? made[static_cast<size_t>(n.parent)] : nullptr, n.text,
                                std::move(data));
    }
    tree.EndUpdate();
}

}  // namespace

void RemplirTVDico(TreeModel& tree, DataSet& data, CL_Agriculteur* farm, bool all) {
    fill(tree, tarvel::calc::dictionaryTree(data, farm, all));
}
