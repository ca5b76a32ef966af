// Reading a formula text token by token, resolving element references at once
// against the element dictionary.

#include <charconv>
#include <string>
#include <vector>

#include "calc/CL_Compil.h"
#include "calc/compil_texts.h"
#include "common/error_log.h"
#include "common/safe_format.h"
#include "common/text.h"
#include "model/CL_Elt.h"
#include "model/CL_Poste.h"
#include "model/DataSet.h"

using tarvel::text::byteOf;
using tarvel::text::equalsIgnoringAsciiCase;

namespace {

constexpr char kNbsp = static_cast<char>(160);
constexpr size_t kMaxKeywordLength = 13;
constexpr size_t kMaxNumberLength = 39;

bool isBlank(char c) { return c == ' ' || c == kNbsp; }

// What separates tokens: blanks of every kind the code page has, line breaks included.
bool separatesTokens(char c) { return isBlank(c) || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// A text of the tables that is empty (no tables loaded) never matches a word.
bool sameWord(const std::string& word, const std::string& tableText) {
    return !tableText.empty() && equalsIgnoringAsciiCase(word, tableText);
}

// The calendars' code word: French, as formulas were always written, or the name the
// code takes in the language loaded.
bool isCalendarWord(const std::string& word, const DataSet& data) {
    if (equalsIgnoringAsciiCase(word, "Calendrier")) return true;
    for (const CL_Poste* p : data.V_Poste)
        if (p && p->No == 126) return sameWord(word, p->Nom);
    return false;
}

}  // namespace

char CL_Compil::at(int i) const {
    if (i < 0 || i >= static_cast<int>(Texte.size())) return '\0';
    return Texte[static_cast<size_t>(i)];
}

void CL_Compil::CreeMotsCles() {
    motsCles_.clear();
    const bool english = Langue == 'E';
    auto add = [this](const char* word, int code) { motsCles_[tarvel::text::asciiUpper(word)] = code; };
    add("total", TokTotal);
    add(english ? "and" : "et", TokEt);
    add(english ? "or" : "ou", TokOu);
    add(english ? "if" : "si", TokSi);
    add(english ? "else" : "sinon", TokSinon);
    add(english ? "elseif" : "sinonsi", TokSinonSi);
    add(english ? "year" : "an", TokAn);
    add("log", TokLog);
    add("exp", TokExp);
    add(english ? "Total_Crop" : "Total_Culture", TokTotalCulture);
}

std::string CL_Compil::NomToken(int code) const {
    const bool english = Langue == 'E';
    switch (code) {
        case TokErreur: return english ? "ERROR" : "ERREUR";
        case TokNombre: return english ? "NUMBER" : "NOMBRE";
        case TokNum: return "NUM";
        case TokBooleen: return english ? "BOOLEAN" : "BOOLEEN";
        case TokFIN: return english ? "END" : "FIN";
        case TokInfEg: return english ? " <= " : "INFEG";
        case TokSupEg: return english ? " >= " : "SUPEG";
        case TokMUnaire: return "MUNAIRE";
        case TokPont: return "PONT";
        case TokIdent: return "IDENT";
        case TokEt: return english ? "AND" : "ET";
        case TokOu: return english ? "OR" : "OU";
        case TokSi: return english ? "IF     " : "SI     ";
        case TokSinon: return english ? "ELSE  " : "SINON  ";
        case TokSinonSi: return english ? "ELSEIF" : "SINONSI";
        case TokTotal: return "TOTAL";
        case TokAn: return english ? "YEAR" : "AN";
        case TokLog: return "LOG";
        case TokExp: return "EXP";
        case TokTotalCulture: return english ? "TOTAL_Crop" : "TOTAL_Culture";
        default: break;
    }
    if (code >= 256 || code < 0) return "????";
    return std::string(3, ' ') + static_cast<char>(code) + std::string(5, ' ');
}

int CL_Compil::Erreur(const std::string& message) { return Erreur(message, TokenStart); }

int CL_Compil::Erreur(const std::string& message, int position) {
    // The token the lexer refused was reported then: the parser meeting it has nothing to add.
    if (ErrorFlag && Token == TokErreur) return TokErreur;
    // The formula heads the log once (a compilation puts it there first); then one
    // line says what is wrong and where.
    tarvel::ErrorLog& log = this->log();
    if (log.empty() || log.lines().front() != Texte) log.add(Texte);
    const std::string where = tarvel::calc::compilWhere(Texte, position);
    log.add(where.empty() ? message : message + " " + where);
    if (!ErrorFlag) ErrorPosition = position;
    ErrorFlag = 1;
    log.show();
    return TokErreur;
}

bool CL_Compil::CarIdent(char c) {
    return tarvel::text::isAsciiLetter(c) || tarvel::text::isAsciiDigit(c) || c == '_' ||
           c == '.' || tarvel::text::isNameExtraLetter(c);
}

int CL_Compil::Lexeme() {
    for (;;) {
        TokenStart = Pos;
        const char c = at(Pos);
        if (separatesTokens(c)) {
            ++Pos;
            continue;
        }
        switch (c) {
            case '\0': return TokFin;
            case '#': case '%': case '(': case ')': case '*': case '+': case '-': case '/':
            case '=': case '{': case '}':
                ++Pos;
                return byteOf(c);
            case '<':
            case '>':
                if (at(Pos + 1) == '=') {
                    Pos += 2;
                    return c == '<' ? TokInfEg : TokSupEg;
                }
                ++Pos;
                return c;
            case '[': {
                int depth = 1;
                ++Pos;
                while (depth > 0) {
                    const char d = at(Pos);
                    if (d == '\0') return Erreur(tarvel::calc::trad(&CL_Trad::L_PasFinComm));
                    if (d == '[') ++depth;
                    if (d == ']') --depth;
                    ++Pos;
                }
                continue;
            }
            default: break;
        }
        if (c == 'N' || c == 'n') {
            const char next = at(Pos + 1);
            if (next == ' ' || next == kNbsp || next == '\n' || next == '\r') {
                Pos += 2;
                return TokN;
            }
            if (next == '-' || next == '<' || next == '>' || next == ')' || next == '\0') {
                ++Pos;
                return TokN;
            }
        }
        if (CarIdent(c)) return Mot();
        return Erreur(tarvel::calc::trad(&CL_Trad::L_CarInco));
    }
}

int CL_Compil::Mot() {
    while (isBlank(at(Pos))) ++Pos;
    TokenStart = Pos;
    if (int code = MotCle()) return code;
    if (tarvel::text::isAsciiDigit(at(Pos))) return Nombre();
    int end = Pos;
    while (!FinIdent(end)) ++end;
    std::string ref = Texte.substr(static_cast<size_t>(Pos), static_cast<size_t>(end - Pos));
    Pos = end;
    return Ident(ref);
}

int CL_Compil::MotCle() {
    int end = Pos;
    for (;;) {
        const char c = at(end);
        if (c == '\0' || c == '(' || c == ' ' || c == kNbsp || c == '\n' || c == '\r' || c == '=' ||
            c == '>' || c == '<' || c == '#' || c == '+' || c == '-' || c == '*' || c == '/')
            break;
        ++end;
    }
    const size_t length = static_cast<size_t>(end - Pos);
    if (length == 0 || length > kMaxKeywordLength) return 0;
    auto found = motsCles_.find(tarvel::text::asciiUpper(Texte.substr(static_cast<size_t>(Pos), length)));
    if (found == motsCles_.end()) return 0;
    Pos = end;
    return found->second;
}

int CL_Compil::Nombre() {
    std::string digits;
    int i = Pos;
    for (;;) {
        const char c = at(i);
        if (tarvel::text::isAsciiDigit(c)) {
            digits += c;
            ++i;
        } else if (c == '.' || c == ',') {
            digits += '.';
            ++i;
        } else if (isBlank(c) && tarvel::text::isAsciiDigit(at(i + 1))) {
            digits += at(i + 1);
            i += 2;
        } else {
            break;
        }
        if (digits.size() > kMaxNumberLength) return Erreur(tarvel::calc::trad(&CL_Trad::L_NbLong));
    }
    // 1e300 is no number of the language, whose numbers are their digits: said as
    // such, not as an element "e300".
    if (const char e = at(i); e == 'e' || e == 'E') {
        const int sign = at(i + 1) == '+' || at(i + 1) == '-' ? 1 : 0;
        if (tarvel::text::isAsciiDigit(at(i + 1 + sign)))
            return Erreur(tarvel::calc::compilMessage("L_ErrExposant", "un nombre s'écrit sans exposant : ses chiffres, sans e"));
    }
    // A second decimal point ends the number's value.
    size_t first = digits.find('.');
    if (first != std::string::npos) {
        size_t second = digits.find('.', first + 1);
        if (second != std::string::npos) digits.resize(second);
    }
    float value = 0;
    auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    (void)ptr;
    if (ec == std::errc::result_out_of_range) {
        double wide = 0;
        std::from_chars(digits.data(), digits.data() + digits.size(), wide);
        // Too large for a value; too small reads as 0.
        if (wide >= 1.0) return Erreur(tarvel::calc::trad(&CL_Trad::L_NbLong));
        value = 0;
    }
    Pos = i;
    ValNombre = value;
    return TokNombre;
}

bool CL_Compil::FinIdent(int i) const {
    const char c = at(i);
    switch (c) {
        case '\0': case '(': case ')': case '<': case '>': case '=': case '#': case '*': case '/':
        case '+': case '-': case '\r': case '\n':
            return true;
        default: break;
    }
    if (!isBlank(c)) return false;
    std::string next;
    for (int k = 1; k <= 3 && at(i + k) != '\0'; ++k) next += at(i + k);
    return equalsIgnoringAsciiCase(next, NomToken(TokEt)) ||
           equalsIgnoringAsciiCase(next, NomToken(TokOu));
}

std::string CL_Compil::PartieIdent(const std::string& ref, size_t& from) {
    size_t end = ref.find(':', from);
    if (end == std::string::npos) end = ref.size();
    std::string part = ref.substr(from, end - from);
    from = end < ref.size() ? end + 1 : ref.size() + 1;
    // Blanks, control characters and non-breaking blanks around a part do not count.
    auto trimmable = [](char c) { return byteOf(c) <= 32 || c == kNbsp; };
    size_t a = 0, b = part.size();
    while (a < b && trimmable(part[a])) ++a;
    while (b > a && trimmable(part[b - 1])) --b;
    return part.substr(a, b - a);
}

void CL_Compil::setIdent(const CL_Elt& e) {
    IdNature = e.Nature;
    IdSousNo = e.NoCateg;
    IdNoItem = e.NoItemElt;
    IdEffectif = e.Code2;
}

int CL_Compil::herdFigureCode(const std::string& text) const {
    using tarvel::calc::trad;
    const std::pair<std::string, int> figures[] = {
        {trad(&CL_Trad::L_Effectifs), CL_Elt::Effectifs},
        {trad(&CL_Trad::L_Eff_Vendus), CL_Elt::EffVendus},
        {trad(&CL_Trad::L_Eff_Achetes), CL_Elt::EffAchetes},
        {trad(&CL_Trad::L_Val_Ventes), CL_Elt::ValVentes},
        {trad(&CL_Trad::L_Val_Achats), CL_Elt::ValAchats},
        {trad(&CL_Trad::L_Val_Inv), CL_Elt::ValInv},
    };
    for (const auto& [name, code] : figures)
        if (!name.empty() && name == text) return code;
    // The names the printer writes are read back as well.
    for (int code = CL_Elt::Effectifs; code <= CL_Elt::ValInv; ++code)
        if (CL_Elt::NomEffectif(code) == text) return code;
    return CL_Elt::Effectifs;
}

namespace {

// The families written "family : name" and the nature each stands for, so that an
// element is found by its nature as well as by its family's displayed name.
struct NamedFamily {
    std::string CL_Trad::*key;
    int nature;
};
const NamedFamily kNamedFamilies[] = {
    {&CL_Trad::L_Ceg, 50},           {&CL_Trad::L_Bilan, 51},
    {&CL_Trad::L_Immobilisation, 141}, {&CL_Trad::L_Subvention, 1490},
    {&CL_Trad::L_Tva, 118},          {&CL_Trad::L_Emprunt, 145},
    {&CL_Trad::L_Emprunt_LT, 146},   {&CL_Trad::L_Emprunt_CT, 147},
    {&CL_Trad::L_Emprunt_Prive, 149},
};

const NamedFamily* namedFamily(const std::string& word) {
    for (const NamedFamily& f : kNamedFamilies)
        if (sameWord(word, tarvel::calc::trad(f.key))) return &f;
    return nullptr;
}

}  // namespace

CL_Elt* CL_Compil::TrouveElt1(const std::string& first, const std::string& nom) {
    // A calendar and a total may share a name: the form's own kind is preferred.
    const bool calendar = isCalendarWord(first, data_);
    const int preferred = calendar ? 126 : 100;
    CL_Elt* other = nullptr;
    for (CL_Elt* e : data_.V_Elt) {
        if ((e->Nature != 100 && e->Nature != 126) || !equalsIgnoringAsciiCase(e->Nom, nom)) continue;
        if (e->Nature == preferred) return e;
        if (!other) other = e;
    }
    return other;
}

CL_Elt* CL_Compil::TrouveElt2(const std::string& famille, const std::string& nom) {
    const NamedFamily* f = namedFamily(famille);
    for (CL_Elt* e : data_.V_Elt) {
        if (!equalsIgnoringAsciiCase(e->Nom, nom)) continue;
        if (equalsIgnoringAsciiCase(e->NomPoste, famille) || (f && e->Nature == f->nature)) return e;
    }
    return nullptr;
}

CL_Elt* CL_Compil::TrouveElt3(const std::string& famille, const std::string& cat,
                              const std::string& nom, bool outsideCategories) {
    // The name first: it tells most elements apart at once.
    for (CL_Elt* e : data_.V_Elt)
        if (equalsIgnoringAsciiCase(e->Nom, nom) && equalsIgnoringAsciiCase(e->NomCat, cat) &&
            equalsIgnoringAsciiCase(e->NomPoste, famille))
            return e;
    if (!outsideCategories) return nullptr;
    // "family : name" names an element outside categories, as the printer writes it.
    for (CL_Elt* e : data_.V_Elt)
        if (e->NoCateg == -1 && equalsIgnoringAsciiCase(e->Nom, cat) &&
            equalsIgnoringAsciiCase(e->NomPoste, famille))
            return e;
    return nullptr;
}

CL_Elt* CL_Compil::TrouveElt4(const std::string& cat, int effectif, const std::string& nom) {
    for (CL_Elt* e : data_.V_Elt)
        if (e->Nature == 40 && e->Code2 == effectif && equalsIgnoringAsciiCase(e->NomCat, cat) &&
            equalsIgnoringAsciiCase(e->Nom, nom))
            return e;
    return nullptr;
}

namespace {

// The parts of a reference between its ":", each without its blanks, and where each
// begins in the reference.
struct ReferencePart {
    std::string text;
    int at;
};

std::vector<ReferencePart> referenceParts(const std::string& ref) {
    std::vector<ReferencePart> parts;
    auto trimmable = [](char c) { return byteOf(c) <= 32 || c == kNbsp; };
    size_t from = 0;
    for (;;) {
        size_t end = ref.find(':', from);
        if (end == std::string::npos) end = ref.size();
        size_t a = from, b = end;
        while (a < b && trimmable(ref[a])) ++a;
        while (b > a && trimmable(ref[b - 1])) --b;
        parts.push_back({ref.substr(a, b - a), static_cast<int>(a < b ? a : from)});
        if (end == ref.size()) break;
        from = end + 1;
    }
    return parts;
}

// "where : nothing is named name", of a reference's part the dictionary does not hold.
std::string unknownPart(const std::string& where, const std::string& name) {
    return tarvel::shell::formatTableText(tarvel::calc::compilMessage("L_ErrPartieInco", "%s : rien ne s'appelle %s"),
                                          {tarvel::shell::textArg(where), tarvel::shell::textArg(name)});
}

}  // namespace

CL_Elt* CL_Compil::findReference(const std::string& ref, std::string* message, int* where) {
    using tarvel::calc::trad;
    const std::vector<ReferencePart> parts = referenceParts(ref);
    auto part = [&parts](size_t i) -> const std::string& {
        static const std::string none;
        return i < parts.size() ? parts[i].text : none;
    };
    auto partAt = [&parts](size_t i) { return i < parts.size() ? parts[i].at : parts.back().at; };
    const std::string& first = part(0);

    enum class Form { Poste, NamedFamily, Herd, General };
    const Form form = sameWord(first, trad(&CL_Trad::L_Poste)) || isCalendarWord(first, data_) ? Form::Poste
                      : namedFamily(first)                                                       ? Form::NamedFamily
                      : sameWord(first, trad(&CL_Trad::L_Mvt_Animaux))                          ? Form::Herd
                                                                                                 : Form::General;
    CL_Elt* e = form == Form::Poste         ? TrouveElt1(first, part(1))
                : form == Form::NamedFamily ? TrouveElt2(first, part(1))
                : form == Form::Herd        ? TrouveElt4(part(1), herdFigureCode(part(2)), part(3))
                                            : nullptr;
    // The general form is tried as well, so that a family whose name happens to be
    // one of the words above is still found by its names.
    if (!e) e = TrouveElt3(first, part(1), part(2), parts.size() == 2);
    if (e || (!message && !where)) return e;

    // Not found: what the message tells is looked for only now, as a reference is
    // nearly always found.
    const std::string shownFirst = tarvel::calc::quotedName(first);
    const std::string shown1 = tarvel::calc::quotedName(part(1));
    std::string why;
    int whyAt = 0;
    switch (form) {
        case Form::Poste:
            why = "Poste  " + shown1 + trad(&CL_Trad::L_Inco);
            whyAt = partAt(1);
            break;
        case Form::NamedFamily:
            why = shownFirst + "  :  " + shown1 + trad(&CL_Trad::L_Inco);
            whyAt = partAt(1);
            break;
        case Form::Herd: {
            bool categoryKnown = false;
            for (const CL_Elt* x : data_.V_Elt)
                if (x && x->Nature == 40 && equalsIgnoringAsciiCase(x->NomCat, part(1))) categoryKnown = true;
            why = categoryKnown ? unknownPart(shownFirst + " : " + shown1, tarvel::calc::quotedName(part(3)))
                                : unknownPart(shownFirst, shown1);
            whyAt = partAt(categoryKnown ? 3 : 1);
            break;
        }
        case Form::General: {
            // The first part of the reference the dictionary does not hold is the one told.
            bool familyKnown = false, categoryKnown = false;
            for (const CL_Elt* x : data_.V_Elt) {
                if (!x || !equalsIgnoringAsciiCase(x->NomPoste, first)) continue;
                familyKnown = true;
                if (equalsIgnoringAsciiCase(x->NomCat, part(1))) categoryKnown = true;
            }
            if (!familyKnown || parts.size() < 2) {
                why = shownFirst + "  " + trad(&CL_Trad::L_IdentInco);
            } else if (parts.size() == 2 || !categoryKnown) {
                // "family : name" names an element outside categories; a third part, a category's.
                why = unknownPart(shownFirst, shown1);
                whyAt = partAt(1);
            } else {
                why = unknownPart(shownFirst + " : " + shown1, tarvel::calc::quotedName(part(2)));
                whyAt = partAt(2);
            }
            break;
        }
    }
    if (message) *message = std::move(why);
    if (where) *where = whyAt;
    return nullptr;
}

namespace {

bool isNumberText(const std::string& text) {
    bool digit = false;
    for (char c : text) {
        if (tarvel::text::isAsciiDigit(c)) digit = true;
        else if (c != '.' && c != ',' && !isBlank(c)) return false;
    }
    return digit;
}

size_t firstNonBlank(const std::string& text, size_t from) {
    while (from < text.size() && (byteOf(text[from]) <= 32 || text[from] == kNbsp)) ++from;
    return from;
}

}  // namespace

int CL_Compil::missingOperator(const std::string& ref, int depth) {
    // Each reference glued on makes one level: a formula holds few. Each cut of the
    // text is tried, so a text longer than a few references is not: no formula glues
    // such a run, and trying would cost the square of its length.
    constexpr int kMaxGlued = 8;
    constexpr size_t kMaxGluedText = (kMaxGlued + 1) * 256;
    if (depth > kMaxGlued || ref.empty() || ref.size() > kMaxGluedText) return -1;
    for (size_t cut = ref.size() - 1; cut > 0; --cut) {
        // The parts of a reference are read without their blanks: a cut within a
        // run of blanks is tried once, at its start.
        if (isBlank(ref[cut - 1])) continue;
        const size_t next = firstNonBlank(ref, cut);
        if (next >= ref.size()) continue;
        if (!findReference(ref.substr(0, cut), nullptr)) continue;
        const std::string rest = ref.substr(next);
        if (isNumberText(rest) || findReference(rest, nullptr) || missingOperator(rest, depth + 1) >= 0)
            return static_cast<int>(next);
    }
    return -1;
}

int CL_Compil::Ident(const std::string& ref) {
    std::string message;
    int where = 0;
    CL_Elt* e = findReference(ref, &message, &where);
    if (!e) {
        // Two references (or a reference and a number) with nothing between them: the
        // operator is missing where the second begins.
        if (const int at = missingOperator(ref, 0); at >= 0)
            return Erreur(tarvel::calc::missingOperatorMessage(), TokenStart + at);
        return Erreur(message, TokenStart + where);
    }
    setIdent(*e);
    return TokIdent;
}

bool CL_Compil::TrouveTotal(const std::string& famille, const std::string& cat) {
    for (CL_Elt* e : data_.V_Elt) {
        if (equalsIgnoringAsciiCase(e->NomCat, cat) && equalsIgnoringAsciiCase(e->NomPoste, famille)) {
            IdNature = e->Nature;
            IdSousNo = e->NoCateg;
            return true;
        }
    }
    return false;
}

void CL_Compil::Total() {
    Token = Lexeme();
    if (Token != '(') {
        Erreur(tarvel::calc::trad(&CL_Trad::L_ParOuv));
        return;
    }
    const int namePos = Pos;
    int end = Pos;
    while (at(end) != '\0' && at(end) != ')') ++end;
    rawTotal_ = Texte.substr(static_cast<size_t>(Pos), static_cast<size_t>(end - Pos));
    Pos = end;
    size_t from = 0;
    std::string famille = PartieIdent(rawTotal_, from);
    std::string cat = from <= rawTotal_.size() ? PartieIdent(rawTotal_, from) : std::string();
    Token = Lexeme();
    if (Token != ')') {
        Erreur(tarvel::calc::trad(&CL_Trad::L_ParFerm));
        return;
    }
    if (!TrouveTotal(famille, cat)) Erreur(tarvel::calc::trad(&CL_Trad::L_IdentInco), namePos);
}
