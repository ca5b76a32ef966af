#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QPushButton>
#include <QTest>

#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/files.h"
#include "common/text.h"
#include "ui/farm/demo_session.h"

namespace {

std::string bytesOf(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The "Fichier Xml" button on the demonstration file: the data file's name with
// ".xml" is offered, the name chosen is written, and the file parses back as the
// ISO-8859-1 it declares, with the demonstration's dictionary in it.
TEST_F(DemoFileSession, XmlButtonWritesTheChosenFileThatParsesBack) {
    ScriptedDialogs d;
    const std::string target = path("Export choisi.xml");
    d.chooseFile(target);
    ASSERT_TRUE(MainForm->BtBnXml->isEnabled());
    QTest::mouseClick(MainForm->BtBnXml, Qt::LeftButton);
    ASSERT_EQ(d.fileDialogs.size(), 1u);
    EXPECT_TRUE(d.fileDialogs[0].save);
    EXPECT_EQ(d.fileDialogs[0].offered, tarvel::files::withExtension(file, ".xml"));
    EXPECT_TRUE(d.shown.empty());

    const std::string bytes = bytesOf(target);
    ASSERT_FALSE(bytes.empty());
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed =
        doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_latin1);
    ASSERT_TRUE(parsed) << parsed.description() << " at " << parsed.offset;
    pugi::xml_node root = doc.child("Tarvel");
    ASSERT_TRUE(root);
    EXPECT_TRUE(root.child("LesTvaDefaut"));
    EXPECT_TRUE(root.child("lesTroupeaux"));
    bool wheat = false;
    for (pugi::xml_node category : root.child("LesProduits").children("categorie"))
        for (pugi::xml_node item : category.children("Item"))
            wheat = wheat || item.attribute("nom").value() == tarvel::text::cp1252ToUtf8("Bl\xe9 tendre");
    EXPECT_TRUE(wheat);
    // Nothing was stored: the data file is as it was.
    EXPECT_EQ(bytesOf(file), bytesOf(TARVEL_DEMO_FILE));
}

// A target that may not be replaced: the user is told, the older file stays.
TEST_F(DemoFileSession, XmlButtonOnAFileThatCannotBeWrittenSaysSoAndKeepsIt) {
    const std::string target = path("Ancien.xml");
    {
        std::ofstream out(target, std::ios::binary);
        out << "<ancien/>";
    }
    std::filesystem::permissions(target, std::filesystem::perms::owner_read);
    ScriptedDialogs d;
    d.chooseFile(target).then(tarvel::Dialogs::Answer::Ok);
    QTest::mouseClick(MainForm->BtBnXml, Qt::LeftButton);
    ASSERT_EQ(d.shown.size(), 1u);
    EXPECT_NE(d.shown[0].text.find("Ancien.xml"), std::string::npos);
    EXPECT_EQ(bytesOf(target), "<ancien/>");
}

// Cancelling the file choice writes nothing.
TEST_F(DemoFileSession, XmlButtonCancelledWritesNothing) {
    ScriptedDialogs d;
    d.cancelFileChoice();
    QTest::mouseClick(MainForm->BtBnXml, Qt::LeftButton);
    EXPECT_FALSE(std::filesystem::exists(tarvel::files::withExtension(file, ".xml")));
}

}  // namespace
