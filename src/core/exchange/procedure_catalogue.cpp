#include "exchange/procedure_catalogue.h"

#include <cstring>
#include <filesystem>
#include <memory>
#include <pugixml.hpp>

#include "common/CL_Trad.h"
#include "common/dialogs.h"
#include "common/files.h"
#include "common/text.h"
#include "exchange/CL_Xml.h"
#include "exchange/procedure_texts.h"
#include "exchange/xml_text.h"
#include "model/CL_Procedure.h"
#include "model/DataSet.h"

namespace tarvel::exchange {

namespace catalogue_rules {


constexpr std::string_view kRoot = "TarvelProcedure";
constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?> ";

// The name after a namespace prefix.
std::string_view localName(const pugi::xml_node& node) {
    std::string_view name = node.name();
    const size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// The parser's texts are UTF-8; the model's Windows-1252. A file declared
// ISO-8859-1 but written in Windows-1252 gives its bytes 0x80-0x9F as the code
// points of the same value: they are taken back as those bytes.
bool toModelText(std::string_view utf8, std::string& out) {
    out.clear();
    size_t start = 0;
    auto convert = [&](size_t end) {
        if (end == start) return true;
        text::Cp1252Result r = text::utf8ToCp1252(utf8.substr(start, end - start));
        if (!r.ok) return false;
        out += r.text;
        return true;
    };
    for (size_t i = 0; i + 1 < utf8.size(); ++i) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const auto next = static_cast<unsigned char>(utf8[i + 1]);
        if (lead == 0xC2 && next >= 0x80 && next <= 0x9F) {
            if (!convert(i)) return false;
            out += static_cast<char>(next);
            start = i + 2;
            ++i;
        }
    }
    return convert(utf8.size());
}

// What one reading builds before it replaces the lists.
struct ReadCatalogue {
    CL_Vecteur<CL_Categorie> categories;
    CL_Vecteur<CL_Procedure> procedures;
    ~ReadCatalogue() {
        procedures.purge();
        categories.purge();
    }
};

class Reader {
public:
    explicit Reader(std::string& error) : error_(error) {}

    bool read(const pugi::xml_node& root, ReadCatalogue& into) {
        for (pugi::xml_node c = root.first_child(); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element) continue;
            auto category = std::make_unique<CL_Categorie>();
            if (!text(c, "nom", category->Nom)) return false;
            CL_Categorie* held = category.get();
            into.categories.insNouveau(category.release());
            for (pugi::xml_node p = c.first_child(); p; p = p.next_sibling()) {
                if (p.type() != pugi::node_element) continue;
                auto procedure = std::make_unique<CL_Procedure>();
                procedure->Categorie = held;
                if (!text(p, "nom", procedure->Nom) || !readProcedure(p, *procedure)) return false;
                into.procedures.insNouveau(procedure.release());
            }
        }
        return true;
    }

private:
    bool readProcedure(const pugi::xml_node& node, CL_Procedure& procedure) {
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            const std::string_view name = localName(child);
            if (name == "fichiers") {
                // Paths stay the file system's bytes.
                if (!path(child, "exe", procedure.Exe) || !path(child, "donnees", procedure.Donnees)) return false;
            } else if (name == "elt") {
                std::string nom, categorie, famille, nature;
                if (!text(child, "nom", nom) || !text(child, "categorie", categorie) ||
                    !text(child, "famille", famille) || !text(child, "nature", nature))
                    return false;
                procedure.ajouteElt(std::move(nom), std::move(categorie), std::move(famille), std::move(nature));
            }
        }
        return true;
    }

    bool attribute(const pugi::xml_node& node, const char* name, pugi::xml_attribute& found) {
        found = node.attribute(name);
        if (found) return true;
        std::string element;
        if (!toModelText(node.name(), element)) element = "?";
        error_ = procedureText(procedure_text::kMissingAttribute, {shell::textArg("<" + element + ">"),
                                                   shell::textArg("\"" + std::string(name) + "\"")});
        return false;
    }

    bool text(const pugi::xml_node& node, const char* name, std::string& out) {
        pugi::xml_attribute found;
        if (!attribute(node, name, found)) return false;
        if (toModelText(found.value(), out)) return true;
        error_ = procedureText(procedure_text::kNotConvertible);
        return false;
    }

    bool path(const pugi::xml_node& node, const char* name, std::string& out) {
        pugi::xml_attribute found;
        if (!attribute(node, name, found)) return false;
        out = found.value();
        return true;
    }

    std::string& error_;
};

// A path (file system bytes, UTF-8 as a rule) as an attribute value: its
// characters beyond ASCII as numeric references, so that the file read back
// gives the very same path whatever the declared encoding.
void appendPath(std::string& out, std::string_view path) {
    size_t run = 0;
    auto flush = [&](size_t end) {
        appendEscaped(out, path.substr(run, end - run));
    };
    size_t i = 0;
    while (i < path.size()) {
        const auto c = static_cast<unsigned char>(path[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
        char32_t code = length == 2 ? c & 0x1F : length == 3 ? c & 0x0F : c & 0x07;
        bool valid = length > 0 && i + length <= path.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto cont = static_cast<unsigned char>(path[i + k]);
            valid = (cont & 0xC0) == 0x80;
            code = (code << 6) | (cont & 0x3F);
        }
        flush(i);
        // A byte that is not UTF-8 goes as the character of the same value.
        if (!valid) {
            code = c;
            length = 1;
        }
        out += "&#" + std::to_string(static_cast<unsigned long>(code)) + ';';
        i += length;
        run = i;
    }
    flush(path.size());
}

void writePathAttribute(CL_Xml& xml, std::string_view name, std::string_view value) {
    std::string bytes = " ";
    bytes += name;
    bytes += "=\"";
    appendPath(bytes, value);
    bytes += '"';
    xml.Texte(bytes);
}

void writeHead(CL_Xml& xml, std::time_t when) {
    xml.Texte(kDeclaration);
    xml.FinLigne();
    xml.Ouvre(kRoot);
    xml.Texte("<!--");
    xml.Texte(CL_Xml::dateTimeText(when));
    xml.Texte("-->");
    xml.FinLigne();
}

void EcrireXml(CL_Xml& xml, const CL_Procedure& procedure) {
    xml.OuvreAtt("procedure", "nom", procedure.Nom);
    xml.Texte("<fichiers  ");
    writePathAttribute(xml, "exe", procedure.Exe);
    writePathAttribute(xml, "donnees", procedure.Donnees);
    xml.FinVide();
    for (const CL_EltProc* elt : procedure.LesElts) {
        if (!elt) continue;
        xml.Debut("elt");
        xml.AttChaine("nom", elt->NomElt);
        xml.AttChaine("categorie", elt->Categorie);
        xml.AttChaine("famille", elt->Famille);
        xml.AttChaine("nature", elt->Nature);
        xml.FinVide();
    }
    xml.Ferme("procedure");
}

}  // namespace catalogue_rules

std::string defaultCatalogueName(const std::string& dataFilePath) {
    return (std::filesystem::path(dataFilePath).parent_path() / kCatalogueFileName).string();
}

std::string catalogueNameFromChoice(const std::string& chosen) { return files::withExtension(chosen, ".xml"); }

bool readCatalogueText(DataSet& data, std::string_view bytes, std::string& error) {
    using namespace catalogue_rules;
    pugi::xml_document document;
    // Comments and processing instructions are not even kept; blanks between
    // elements are never read as text.
    const pugi::xml_parse_result parsed =
        document.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_auto);
    if (!parsed) {
        error = procedureText(procedure_text::kUnreadable) + parsed.description() + " (" + std::to_string(parsed.offset) + ")";
        return false;
    }
    const pugi::xml_node root = document.document_element();
    if (!root || std::string_view(root.name()) != kRoot) {
        error = procedureText(procedure_text::kWrongRoot);
        return false;
    }
    ReadCatalogue read;
    std::string reason;
    if (!Reader(reason).read(root, read)) {
        error = procedureText(procedure_text::kUnreadable) + reason;
        return false;
    }
    ProcedureCatalogue& catalogue = procedureCatalogue(data);
    catalogue.V_Procedure.swap(read.procedures);
    catalogue.V_CatProcedure.swap(read.categories);
    catalogue.CatalogueLu = true;
    // The procedures and categories read before go with `read`: whoever held one lets go.
    data.announceRemoval(model::RecordKind::Procedure);
    return true;
}

std::string emptyCatalogueText(std::time_t when) {
    DataSet none;
    CL_Xml xml(std::string(), none);
    catalogue_rules::writeHead(xml, when);
    xml.Ferme(catalogue_rules::kRoot);
    return xml.text();
}

std::string catalogueText(const DataSet& data, std::time_t when) {
    using namespace catalogue_rules;
    CL_Xml xml(std::string(), data);
    writeHead(xml, when);
    const ProcedureCatalogue* catalogue = data.Procedures;
    if (catalogue) {
        for (const CL_Categorie* category : catalogue->V_CatProcedure) {
            if (!category) continue;
            xml.OuvreAtt("categorie", "nom", category->Nom);
            for (const CL_Procedure* procedure : catalogue->V_Procedure)
                if (procedure && procedure->Categorie == category) EcrireXml(xml, *procedure);
            xml.Ferme("categorie");
        }
    }
    xml.Ferme(kRoot);
    return xml.text();
}

bool CreerFichierVide(const std::string& path, std::string& error) {
    return files::writeAtomically(path, emptyCatalogueText(std::time(nullptr)), error);
}

bool LireFichier(DataSet& data, const std::string& path, Dialogs& dialogs) {
        auto fail = [&](const std::string& message) {
        dialogs.message(message, sharedOr(&CL_Trad::L_Probleme, "Problème"), Dialogs::Buttons::Ok,
                        Dialogs::Icon::Error);
        return false;
    };
    std::string error;
    // Only a file that is not there is created: one that cannot be read is left alone.
    if (!files::exists(path)) {
        dialogs.message(procedureText(procedure_text::kCreatingFile) + text::pathForMessage(path), std::string(),
                        Dialogs::Buttons::Ok, Dialogs::Icon::Information);
        if (!CreerFichierVide(path, error)) return fail(procedureText(procedure_text::kNotWritten) + error);
    }
    std::string bytes;
    if (!files::readAll(path, bytes, error)) return fail(procedureText(procedure_text::kUnreadable) + error);
    if (!readCatalogueText(data, bytes, error)) return fail(error + "\n" + text::pathForMessage(path));
    procedureCatalogue(data).NomFichier = path;
    return true;
}

bool ouvrirCatalogue(DataSet& data, const std::string& path, Dialogs& dialogs) {
    if (procedureCatalogue(data).CatalogueLu) return true;
    return LireFichier(data, path, dialogs);
}

bool EcrireFichier(DataSet& data, Dialogs& dialogs) {
        ProcedureCatalogue& catalogue = procedureCatalogue(data);
    std::string error;
    if (catalogue.NomFichier.empty())
        error = procedureText(procedure_text::kNoCatalogue);
    else if (files::writeAtomically(catalogue.NomFichier, catalogueText(data, std::time(nullptr)), error))
        return true;
    else
        error = procedureText(procedure_text::kNotWritten) + text::pathForMessage(catalogue.NomFichier) + "\n" + error;
    dialogs.message(error, sharedOr(&CL_Trad::L_Probleme, "Problème"), Dialogs::Buttons::Ok, Dialogs::Icon::Error);
    return false;
}

}  // namespace tarvel::exchange
