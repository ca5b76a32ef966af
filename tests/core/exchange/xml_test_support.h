#pragma once

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "common/text.h"

// The export parsed as the file declares it (ISO-8859-1), the texts coming back
// as UTF-8; the test fails when the document is not well formed.
inline pugi::xml_node parseExport(pugi::xml_document& doc, const std::string& bytes) {
    const pugi::xml_parse_result result =
        doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_comments, pugi::encoding_latin1);
    EXPECT_TRUE(result) << result.description() << " at " << result.offset;
    return doc.child("Tarvel");
}

// A model text (Windows-1252) as the parser gives it back.
inline std::string asParsed(std::string_view cp1252) { return tarvel::text::cp1252ToUtf8(cp1252); }

// The names of the element children of node, in order.
inline std::vector<std::string> childNames(pugi::xml_node node) {
    std::vector<std::string> names;
    for (pugi::xml_node child : node.children())
        if (child.type() == pugi::node_element) names.emplace_back(child.name());
    return names;
}

// True when the text holds a line feed not preceded by a carriage return.
inline bool hasBareLineFeed(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return true;
    return false;
}

// The whole text of an element, its CDATA sections and character data joined, as
// a DOM's text content gives it.
inline std::string textContent(pugi::xml_node node) {
    std::string text;
    for (pugi::xml_node child : node.children())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
    return text;
}
