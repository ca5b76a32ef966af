#pragma once

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "calc/CL_Compil.h"
#include "exchange/CL_Xml.h"
#include "exchange/xml_blocks.h"
#include "model/CL_Atelier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Item.h"
#include "model/DataSet.h"
#include "xml_test_support.h"

// A data set of its own (with its compiler) for the activity, farm and set blocks
// of the XML export. The document is parsed back as it declares (xml_test_support.h):
// the model's Windows-1252 texts are compared through utf8().
namespace xml_blocks_test {

inline std::string utf8(std::string_view cp1252) { return asParsed(cp1252); }

class XmlBlocksFixture : public ::testing::Test {
protected:
    DataSet data;

    void SetUp() override {
        attachCompiler(data);
        data.Compilateur->DiagnosticPath.clear();
    }

    CL_Categorie* category(CL_Vecteur<CL_Categorie>& v, const std::string& name) {
        auto* c = new CL_Categorie;
        c->Nom = name;
        v.insNouveau(c);
        return c;
    }

    CL_Item* item(CL_Vecteur<CL_Item>& v, const std::string& name, CL_Categorie* cat) {
        auto* i = new CL_Item;
        i->Nom = name;
        i->Categorie = cat;
        i->NoCategorie = cat ? cat->No : -1;
        v.insNouveau(i);
        return i;
    }

    CL_Atelier* activity(CL_Vecteur<CL_Atelier>& v, int nature, const std::string& name, CL_Categorie* cat,
                         int nbPhase) {
        auto* a = new CL_Atelier;
        a->Nom = name;
        a->Nature = nature;
        a->Categorie = cat;
        a->NoCategorie = cat ? cat->No : 0;
        a->NbPhase = nbPhase;
        v.insNouveau(a);
        return a;
    }

    static CL_ItemParAtelier* line(CL_Vecteur<CL_ItemParAtelier>& v, CL_Item* item, std::vector<float> values) {
        auto* l = new CL_ItemParAtelier;
        l->Item = item;
        l->NoItem = item ? item->No : 0;
        l->Valeurs = std::move(values);
        v.insNouveau(l);
        return l;
    }

    // The whole document, its clock fixed.
    std::string exported() {
        CL_Xml xml("unused.xml", data);
        xml.now = [] { return std::time_t(0); };
        return xml.document();
    }

    // The document parsed back; a parse failure fails the test.
    static void parse(pugi::xml_document& doc, const std::string& text) { parseExport(doc, text); }

    // The root's child of that name (the block), empty when absent.
    static pugi::xml_node block(const pugi::xml_document& doc, const char* name) {
        return doc.child("Tarvel").child(name);
    }
};

}  // namespace xml_blocks_test
