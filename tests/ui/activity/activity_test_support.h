#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/error_log.h"
#include "datafile/CL_ES.h"
#include "model/DataSet.h"
#include "support/new_data_file.h"
#include "support/scripted_dialogs.h"
#include "tree_model.h"

// The node of that text, under the node of parentText when given.
inline tarvel::platform::TreeNode* nodeNamed(const tarvel::platform::TreeModel& tree, const std::string& text,
                                             const std::string& parentText = {}) {
    for (tarvel::platform::TreeNode* n : tree.nodesInOrder())
        if (n->Text() == text && (parentText.empty() || (n->Parent() && n->Parent()->Text() == parentText)))
            return n;
    return nullptr;
}

// The tree as "text" lines, children indented by two blanks.
inline std::vector<std::string> treeLines(const tarvel::platform::TreeModel& tree) {
    std::vector<std::string> out;
    for (tarvel::platform::TreeNode* n : tree.nodesInOrder()) out.push_back((n->Parent() ? "  " : "") + n->Text());
    return out;
}

// The "[...]" entry under a first-level node: its last child.
inline tarvel::platform::TreeNode* createEntryUnder(const tarvel::platform::TreeModel& tree, const std::string& text) {
    tarvel::platform::TreeNode* n = nodeNamed(tree, text);
    return n ? n->Item(n->Count() - 1) : nullptr;
}
