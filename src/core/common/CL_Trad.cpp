#include "common/CL_Trad.h"

#include <fstream>
#include <utility>

#include "common/safe_format.h"
#include "common/text.h"
#include "common/translation_participants.h"

CL_Trad* Trad = nullptr;

namespace tarvel::shell {

bool IgnoringAsciiCaseLess::operator()(const std::string& a, const std::string& b) const {
    return text::compareIgnoringAsciiCase(a, b) < 0;
}

int languageColumn(char letter) {
    switch (letter) {
        case 'F': return 1;
        case 'E': return 2;
        case 'S': return 3;
        case 'N': return 4;
        case 'P': return 5;
        case 'X': return 6;
        default: return 1;
    }
}

}  // namespace tarvel::shell

using namespace tarvel::shell;

CL_Trad::CL_Trad(std::filesystem::path tablesFolder, std::filesystem::path errorLog)
    : tablesFolder_(std::move(tablesFolder)), errorLogPath_(std::move(errorLog)) {}

void CL_Trad::log(std::string text) {
    EnErreur = 1;
    FichErreur.write(text);
}

int CL_Trad::TrouveNomProg(std::string_view section) const {
    int position = 0;
    for (const auto& entry : LesProg) {
        if (entry.first == section) return position;
        ++position;
    }
    return -1;
}

CL_Trad::KeyTable* CL_Trad::startSection(const std::string& section) {
    if (TrouveNomProg(section) >= 0) return &LesProg.find(section)->second;
    auto [it, added] = LesProg.emplace(section, KeyTable{});
    if (added) return &it->second;
    // The same name in another case is already there: this new table is not kept.
    refused_.emplace_back();
    return &refused_.back();
}

bool CL_Trad::LireFichier(std::string_view kind, char letter) {
    const int column = languageColumn(letter);
    LesProg = SectionTable{};
    LesVar = nullptr;
    refused_.clear();

    const bool texts = kind == "Texte";
    LoadedKind = std::string(kind);
    const char* name = texts ? kTextTableFile : kCaptionTableFile;
    std::ifstream table(tablesFolder_ / name, std::ios::binary);
    if (texts) FichErreur.open(errorLogPath_);
    if (!table.is_open()) {
        Messages.push_back(std::string(" Pas De Fichier ") + name);
        return false;
    }

    std::string line, previousSection;
    bool first = true;
    while (std::getline(table, line)) {
        // Tables written on Windows end their lines with CR LF.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '/') continue;

        std::vector<std::string> fields = tarvel::text::splitList(line, ';');
        std::string section = fields[0];
        if (first || section != previousSection) {
            LesVar = startSection(section);
            previousSection = section;
            first = false;
        }
        std::string key = fields.size() > 1 ? std::move(fields[1]) : std::string();
        std::string text;
        if (fields.size() > static_cast<size_t>(1 + column)) {
            text = std::move(fields[static_cast<size_t>(1 + column)]);
        } else {
            log("Manque traduction " + section + "  " + key);
            text = kUnknownColumn;
        }
        LesVar->emplace(std::move(key), std::move(text));
    }
    if (texts) MessageTexts = LesProg;
    return true;
}

std::string CL_Trad::Message(std::string_view section, std::string_view key) const {
    if (OnLookup) OnLookup(section, key);
    auto s = MessageTexts.find(std::string(section));
    if (s == MessageTexts.end()) return {};
    auto k = s->second.find(std::string(key));
    return k == s->second.end() ? std::string() : k->second;
}

std::string CL_Trad::lookup(std::string_view section, std::string_view key, const char* missingSectionFormat) {
    if (OnLookup) OnLookup(section, key);
    auto s = LesProg.find(std::string(section));
    if (s == LesProg.end()) {
        log(std::string(missingSectionFormat) + std::string(section) + " \n");
        return kUnknownLookup;
    }
    LesVar = &s->second;
    auto k = LesVar->find(std::string(key));
    if (k == LesVar->end()) {
        log("NomVar inconnu " + std::string(section) + "  " + std::string(key) + "\n");
        return kUnknownLookup;
    }
    return k->second;
}

std::string CL_Trad::TrouveTexte(std::string_view section, std::string_view key) {
    return lookup(section, key, "NomProg inconnu: ");
}

std::string CL_Trad::TrouveCaption(std::string_view section, std::string_view key) {
    return lookup(section, key, "NomProg inconnu ");
}

std::string CL_Trad::TrouveChaine(std::string_view section, std::string_view key) {
    return lookup(section, key, "NomProg inconnu ");
}

void CL_Trad::TexteChaine() {
#define TARVEL_LOAD(key) key = TrouveTexte("CL_Trad", #key);
    TARVEL_SHARED_TEXTS(TARVEL_LOAD)
#undef TARVEL_LOAD
}

void CL_Trad::TexteCaption() {
#define TARVEL_LOAD(key) key = TrouveTexte("CL_Trad", #key);
    TARVEL_SHARED_CAPTIONS(TARVEL_LOAD)
#undef TARVEL_LOAD
}

void CL_Trad::TraduireTextes(const TranslationParticipants& participants) {
    TexteChaine();
    participants.translateTexts(*this);
}

void CL_Trad::TraduireCaptions(const TranslationParticipants& participants) {
    TexteCaption();
    participants.translateCaptions(*this);
}

void CL_Trad::translateLate(const TranslationParticipants& participants, std::string_view name) {
    TranslationParticipant* p = participants.find(name);
    if (!p || LoadedKind != "Caption" || name == TranslationParticipants::kTranslationObject) return;
    if (TranslationParticipants::inTextOrder(name)) {
        // The message table in place of the caption table for the time of the lookups.
        struct Swap {
            CL_Trad& t;
            explicit Swap(CL_Trad& trad) : t(trad) { std::swap(t.LesProg, t.MessageTexts); }
            ~Swap() { std::swap(t.LesProg, t.MessageTexts); }
        } swapped(*this);
        p->TexteChaine(*this);
    }
    if (TranslationParticipants::inCaptionOrder(name)) {
        p->TexteCaption(*this);
        p->IniCaption();
    }
}

std::string messageOrKey(std::string_view section, std::string_view key) { return messageOr(section, key, key); }

std::string sharedOr(std::string CL_Trad::*field, std::string_view fallback) {
    return Trad && !(Trad->*field).empty() ? Trad->*field : std::string(fallback);
}

std::string controlRefusalMessage(char32_t c) {
    const std::string format =
        messageOr("Forme00Frm", "L_CarControle", "Caract\xE8re de contr\xF4le non admis (%s)");
    return tarvel::shell::formatTableText(format, {tarvel::shell::textArg(tarvel::text::codePointText(c))});
}

std::string characterRefusalMessage(char32_t c) {
    const std::string format = messageOr("Forme00Frm", "L_CarNonAdmis", "Caract\xE8re non admis (%s)");
    return tarvel::shell::formatTableText(format, {tarvel::shell::textArg(tarvel::text::codePointText(c))});
}

std::string messageOr(std::string_view section, std::string_view key, std::string_view fallback) {
    std::string t = Trad ? Trad->Message(section, key) : std::string();
    return t.empty() ? std::string(fallback) : t;
}
