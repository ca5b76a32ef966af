// Printing a compiled formula back to text, in the current language, so that
// renamed items show under their new names. Every printed text compiles back to
// the same program.

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "calc/CL_Compil.h"
#include "calc/compil_texts.h"
#include "common/dialogs.h"
#include "common/numbers.h"
#include "model/CL_Elt.h"
#include "model/DataSet.h"

namespace {

constexpr size_t kFoldLength = 100;
// The lexer reads at most this many digits and points in one number.
constexpr size_t kMaxNumberChars = 39;

void showBox(tarvel::Dialogs& dialogs, const std::string& text) {
    dialogs.message(text, "", tarvel::Dialogs::Buttons::Ok, tarvel::Dialogs::Icon::Warning);
}

// The shortest decimal that reads back to the same 32-bit value, with at least two
// decimals where the lexer can read them, digits grouped by thousands, never in
// exponent form.
std::string formatFormulaNumber(float v) {
    if (!std::isfinite(v)) return "0.00";
    char buffer[96];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(v), std::chars_format::fixed);
    if (ec != std::errc()) return "0.00";
    std::string digits(buffer, end);
    size_t point = digits.find('.');
    std::string whole = digits.substr(0, point);
    std::string decimals = point == std::string::npos ? std::string() : digits.substr(point + 1);
    while (decimals.size() < 2 && whole.size() + 1 + decimals.size() + 1 <= kMaxNumberChars)
        decimals += '0';
    std::string grouped;
    for (size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) grouped += ' ';
        grouped += whole[i];
    }
    if (!decimals.empty()) grouped += "." + decimals;
    return std::signbit(v) && v != 0 ? "-" + grouped : grouped;
}

bool isAdditive(int code) { return code == '+' || code == '-'; }
bool isMultiplicative(int code) { return code == '*' || code == '/'; }

// Spelling of the operators printed between two blanks on each side.
bool isSpacedOperator(int code) {
    return isMultiplicative(code) || code == '<' || code == '>' || code == '=' || code == '#';
}

}  // namespace

void CL_Compil::EcritProg(CL_Prog* prog) {
    if (!prog) return;
    const CL_Arbre* arbre = prog->Arbre;
    const CL_Reseau* reseau = prog->Reseau;
    if (arbre) writeNodeTable(arbre);
    if (reseau && reseau->MailleX > 0) {
        TexteReseau.clear();
        EcritReseauTexte(reseau, arbre);
        prog->Texte = TexteReseau;
    } else if (arbre) {
        prog->Texte = arbre->BrancheX > 0 ? EcritExpression(arbre, arbre->BrancheX - 1) : " ";
    }
}

// Cells are printed from a stack of what remains to print, not by recursion: a
// network from a file may chain as many conditions as it has cells.
void CL_Compil::EcritReseauTexte(const CL_Reseau* reseau, const CL_Arbre* arbre) {
    struct Step {
        int cell;  // -1: the line break between a condition's two branches
        int from;
    };
    std::vector<Step> todo{{0, 0}};
    // A network from a file is checked, so that each cell is printed once or twice;
    // this bound keeps one that was not from printing for ever.
    long long printed = 0;
    while (!todo.empty()) {
        const Step step = todo.back();
        todo.pop_back();
        if (step.cell == -1) {
            TexteReseau += "\r\n";
            continue;
        }
        if (step.cell < 0 || step.cell >= reseau->MailleX || ++printed > kMaxProgramTerms) continue;
        const Maille& m = reseau->Cells[step.cell];
        if (m.code == TokSi) {
            const std::string condition = EcritExpression(arbre, m.branche);
            if (step.from == TokSi)
                TexteReseau += NomToken(TokSinonSi) + "(" + condition + ")";
            else
                TexteReseau += NomToken(TokSi) + std::string(8, ' ') + "(" + condition + ")";
            todo.push_back({m.apD, TokSi});
            todo.push_back({-1, 0});
            if (m.apG != -1) todo.push_back({m.apG, -1});
        } else if (m.code == TokNum) {
            if (step.from == TokSi) TexteReseau += NomToken(TokSinon) + " ";
            TexteReseau += EcritExpression(arbre, m.branche);
            todo.push_back({m.apG, TokNum});
        }
    }
}

std::string CL_Compil::EcritExpression(const CL_Arbre* arbre, int noeud) {
    TexteExpression = ' ';
    EcritNoeud(arbre, noeud, TexteExpression);
    if (TexteExpression.size() > kFoldLength)
        CoupeLigne(TexteExpression, '+', 1, static_cast<int>(TexteExpression.size()));
    return TexteExpression;
}

bool CL_Compil::ParentheseNecessaire(const CL_Arbre* arbre, int noeud, int parent, int side) {
    const int code = arbre->Nodes[noeud].code;
    if (parent == TokMUnaire) return true;
    if (isMultiplicative(code)) {
        // a / (b * c), a * (b / c) and a * (b * c) do not regroup to the same program.
        return isMultiplicative(parent) && side == 1;
    }
    switch (parent) {
        case 0: return false;
        case '+': case '-': return side == 1;
        case '*': case '/': case '<': case '>': case '=': case '#': case TokInfEg: case TokSupEg:
        case TokEt: case TokOu: case TokLog: case TokExp:
            return true;
        default:
            showBox(dialogs(), "Oubli CompFormule");
            return true;
    }
}

// A node is printed as the text before its operands, its first operand, the text
// between, its second operand and the text after: each is a step of a stack, so that
// a tree as deep as it is long prints without recursion. A text holds a node's
// pieces: the stack grows by at most five steps a node.
void CL_Compil::EcritNoeud(const CL_Arbre* arbre, int racine, std::string& out) {
    struct Step {
        int node;    // -1: only the text
        int parent;  // the enclosing operator's code, 0 at the top
        int side;    // 0 first operand, 1 second
        bool bareElementLast;
        const char* text;  // appended when node is -1
        int token;         // or, when not 0, the name of this token with blanks around
    };
    std::vector<Step> todo{{racine, 0, 0, false, nullptr, 0}};
    long long printed = 0;
    auto text = [&todo](const char* t) { todo.push_back({-1, 0, 0, false, t, 0}); };
    auto token = [&todo](int code) { todo.push_back({-1, 0, 0, false, nullptr, code}); };
    while (!todo.empty()) {
        const Step step = todo.back();
        todo.pop_back();
        if (step.node == -1) {
            if (step.token) {
                out += ' ';
                out += NomToken(step.token);
                out += ' ';
            } else {
                out += step.text;
            }
            continue;
        }
        const int noeud = step.node;
        // A tree from a file is checked, so that it prints in a bounded text; this
        // bound keeps one that was not from printing for ever.
        if (!arbre || noeud < 0 || noeud >= arbre->BrancheX || ++printed > kMaxProgramTerms) continue;
        const Branche& b = arbre->Nodes[noeud];
        const int code = b.code;
        // Operands come before their node; anything else is damage and prints nothing.
        auto child = [&](int k, bool bare) {
            const int i = b.arg[k];
            if (i >= 0 && i < noeud) todo.push_back({i, code, k, bare, nullptr, 0});
        };
        // Pushed last to first.
        if (isAdditive(code) || isMultiplicative(code)) {
            const bool enclosed = ParentheseNecessaire(arbre, noeud, step.parent, step.side);
            if (enclosed) text(") ");
            child(1, !enclosed && step.bareElementLast);
            text(code == '+' ? " + " : code == '-' ? " - " : code == '*' ? "  *  " : "  /  ");
            child(0, false);
            if (enclosed) out += "( ";
            continue;
        }
        if (isSpacedOperator(code)) {
            child(1, step.bareElementLast);
            text(code == '<' ? "  <  " : code == '>' ? "  >  " : code == '=' ? "  =  " : "  #  ");
            child(0, false);
            continue;
        }
        switch (code) {
            case TokInfEg:
            case TokSupEg:
                child(1, step.bareElementLast);
                text(code == TokInfEg ? " <= " : " >= ");
                child(0, false);
                break;
            case TokEt:
            case TokOu:
                child(1, step.bareElementLast);
                token(code);
                // An element reference just before ET or OU would take the word in.
                child(0, true);
                break;
            case TokMUnaire:
                child(0, step.bareElementLast);
                out += " - ";
                break;
            case TokN: out += "N "; break;
            case TokNombre:
                out += formatFormulaNumber(b.valeur);
                if (b.arg[0] == '%') out += "%";
                break;
            case TokIdent: {
                const bool enclose = step.bareElementLast && b.date == 0;
                if (enclose) out += "( ";
                ecritElt(b, out);
                if (enclose) out += ") ";
                break;
            }
            case TokTotal:
                for (const CL_Elt* e : data_.V_Elt) {
                    if (e && e->Nature == b.arg[0] && e->NoCateg == b.arg[1]) {
                        out += "TOTAL ( " + e->NomPoste + " : " + e->NomCat + " )";
                        break;
                    }
                }
                break;
            case TokAn: out += NomToken(TokAn) + " "; break;
            case TokLog:
            case TokExp:
                text(")");
                child(0, false);
                out += code == TokLog ? " LOG( " : " EXP( ";
                break;
            case TokTotalCulture: out += NomToken(TokTotalCulture) + " "; break;
            default:
                showBox(dialogs(), "Oubli dans Arbre  " + std::to_string(code));
                if (isAdditive(step.parent) && step.side == 1 && out.size() >= 2) out.resize(out.size() - 2);
                break;
        }
    }
}

void CL_Compil::ecritElt(const Branche& b, std::string& out) {
    const CL_Elt* e = TrouveElt(b.arg[0], b.arg[1], b.arg[2]);
    if (!e) {
        showBox(dialogs(), "ecritElt elt=NULL noItem=  " + std::to_string(b.arg[2]));
        return;
    }
    if (b.arg[0] == 40) {
        // The herd form, as the lexer reads it back.
        std::string famille = tarvel::calc::trad(&CL_Trad::L_Mvt_Animaux);
        if (famille.empty()) famille = e->NomPoste;
        out += famille + " : " + e->NomCat + " : " + CL_Elt::NomEffectif(b.arg[1]) + " : " + e->Nom;
    } else if (b.arg[1] == -1) {
        out += e->NomPoste + " : " + e->Nom;
    } else {
        out += e->NomPoste + " : " + e->NomCat + " : " + e->Nom;
    }
    // Appended in pieces: GCC 12 takes "text" + a temporary string for an overlapping copy.
    const int d = b.date;
    if (d == 100)
        out += "(N)";
    else if (d >= 1 && d <= 99)
        out.append("(N-").append(std::to_string(d)).append(")  ");
    else if (d > 100)
        out.append("(").append(std::to_string(d - 100)).append(")");
}

void CL_Compil::CoupeLigne(std::string& s, char op, int a, int b) {
    if (b - a <= static_cast<int>(kFoldLength)) return;
    const int length = static_cast<int>(s.size());
    int last = a;
    for (int p = a; p <= b - 1 && p <= length; ++p) {
        const char c = s[static_cast<size_t>(p - 1)];
        if (c == '(') {
            int depth = 1;
            int q = p + 1;
            for (; q <= length; ++q) {
                const char d = s[static_cast<size_t>(q - 1)];
                if (d == '(') ++depth;
                if (d == ')' && --depth == 0) break;
            }
            if (q <= length) p = q;
            continue;
        }
        if (c != op) continue;
        if (p >= 2 && s[static_cast<size_t>(p - 2)] == ' ') s[static_cast<size_t>(p - 2)] = '\n';
        if (op == '+' && p - last > 99) CoupeLigne(s, '*', last, p);
        last = p;
        if (op == '+' && b - p < static_cast<int>(kFoldLength)) return;
    }
    if (op == '+' && b - last > 99) CoupeLigne(s, '*', last, b);
}

void CL_Compil::writeNodeTable(const CL_Arbre* arbre) {
    if (DiagnosticPath.empty() || scopeDepth_ > 0) return;
    std::string table = "ARBRE   \n";
    for (int i = 0; i < arbre->BrancheX; ++i) {
        const Branche& n = arbre->Nodes[i];
        std::string value = tarvel::numbers::formatPlain(n.valeur, 2);
        if (value.size() < 6) value.insert(0, 6 - value.size(), ' ');
        char line[160];
        std::snprintf(line, sizeof line, "%3d %-9.9s      %3d  %3d  %3d  %-9.9s %2d  ", i,
                      NomToken(n.code).c_str(), n.arg[0], n.arg[1], n.arg[2], NomToken(n.type).c_str(),
                      n.date);
        table += line + value + "\n";
    }
    writeDiagnosticFile(table);
}

// A diagnostic only: written plainly, with no sync, and a folder that cannot be
// written loses nothing else. A calculation prints every formula of its farm and
// must not pay a file per print.
void CL_Compil::writeDiagnosticFile(const std::string& text) const {
    if (DiagnosticPath.empty() || scopeDepth_ > 0) return;
    std::ofstream out(DiagnosticPath, std::ios::binary | std::ios::trunc);
    out << text;
}
