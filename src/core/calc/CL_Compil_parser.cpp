// Compiling a formula text into a node array and, for conditions, a decision network.

#include <bit>
#include <cstdint>

#include "calc/CL_Compil.h"
#include "calc/compil_texts.h"
#include "common/dialogs.h"
#include "common/error_log.h"
#include "model/CL_Item.h"
#include "model/program_parts.h"

namespace {

bool sameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

bool sameNode(const Branche& a, const Branche& b) {
    return a.code == b.code && a.arg[0] == b.arg[0] && a.arg[1] == b.arg[1] && a.arg[2] == b.arg[2] &&
           sameBits(a.valeur, b.valeur) && a.type == b.type && a.date == b.date;
}

}  // namespace

CL_Compil::NodeKey CL_Compil::nodeKey(const Branche& b) {
    return {b.code, b.arg[0], b.arg[1], b.arg[2], std::bit_cast<std::int32_t>(b.valeur), b.type, b.date};
}

namespace {

std::string msg(std::string_view key, std::string_view french) { return tarvel::calc::compilMessage(key, french); }

// A token that can begin a number: met where an operator was due, one is missing.
bool startsOperand(int t) {
    using C = CL_Compil;
    return t == C::TokIdent || t == C::TokNombre || t == '(' || t == C::TokN || t == C::TokTotal || t == C::TokAn ||
           t == C::TokLog || t == C::TokExp || t == C::TokTotalCulture;
}

bool isComparisonToken(int t) {
    return t == '<' || t == '>' || t == '=' || t == '#' || t == CL_Compil::TokInfEg ||
           t == CL_Compil::TokSupEg;
}

}  // namespace

CL_Compil::CL_Compil(DataSet& data) : data_(data) {}

CL_Compil::~CL_Compil() {
    delete Arbre;
    delete Reseau;
}

void CL_Compil::reset() {
    delete Arbre;
    delete Reseau;
    Arbre = nullptr;
    Reseau = nullptr;
    Langue = 'F';
    DiagnosticPath = kDiagnosticFile;
    Texte.clear();
    Pos = Token = 0;
    ValNombre = 0;
    IdNature = IdSousNo = IdNoItem = IdEffectif = 0;
    TexteExpression.clear();
    TexteReseau.clear();
    ErrorFlag = 0;
    ErrorPosition = -1;
    nesting_ = 0;
    nodeIndex_.clear();
    motsCles_.clear();
    scopeDepth_ = 0;
    evalDepth_ = 0;
    notices_.clear();
    noticeSet_.clear();
    toldLines_.clear();
    computing_.clear();
    indexBuilt_ = false;
}

int CL_Compil::nextToken() {
    Token = Lexeme();
    return Token;
}

int CL_Compil::addNode(int code, int a0, int a1, int a2, float valeur, int type, int date) {
    const Branche b{.code = code, .arg = {a0, a1, a2}, .valeur = valeur, .type = type, .date = date};
    // Identical subexpressions share one node: looked for one by one in a short
    // formula, through an index of the nodes in a long one.
    constexpr int kIndexedFrom = 64;
    if (Arbre->BrancheX < kIndexedFrom) {
        for (int i = 0; i < Arbre->BrancheX; ++i)
            if (sameNode(Arbre->Nodes[i], b)) return i;
        return Arbre->addNode(b);
    }
    if (nodeIndex_.empty())
        for (int i = 0; i < Arbre->BrancheX; ++i) nodeIndex_.emplace(nodeKey(Arbre->Nodes[i]), i);
    const auto [found, added] = nodeIndex_.emplace(nodeKey(b), Arbre->BrancheX);
    if (!added) return found->second;
    return Arbre->addNode(b);
}

int CL_Compil::addCell(int code, int branche, int from) {
    Maille m;
    m.code = code;
    m.branche = branche;
    int index = Reseau->addCell(m);
    if (from >= 0) followWith(from, index);
    return index;
}

// The cell's first successor when it has none yet, else its second.
void CL_Compil::followWith(int cell, int next) {
    Maille& c = Reseau->Cells[cell];
    if (c.apG == -1)
        c.apG = next;
    else
        c.apD = next;
}

int CL_Compil::nodeType(int n) const {
    return n >= 0 && n < Arbre->BrancheX ? Arbre->Nodes[n].type : 0;
}

void CL_Compil::Compiler(const std::string& texte) {
    writeDiagnosticFile("");
    tarvel::ErrorLog& log = this->log();
    log.clear();
    log.add(texte);
    CreeMotsCles();
    delete Arbre;
    delete Reseau;
    Arbre = nullptr;
    Reseau = nullptr;
    Arbre = new CL_Arbre(50, 50);
    Reseau = new CL_Reseau(50, 50);
    // The text ends at its first zero character.
    Texte = texte.substr(0, texte.find('\0'));
    ErrorFlag = 0;
    ValNombre = 0;
    Pos = 0;
    ErrorPosition = -1;
    nesting_ = 0;
    nodeIndex_.clear();
    instruction();
}

CL_Prog* CL_Compil::takeProgram(const std::string& texte) {
    ErrorFlag = 0;
    Compiler(texte);
    if (ErrorFlag) return nullptr;
    auto* prog = new CL_Prog;
    prog->Texte = texte;
    prog->Arbre = new CL_Arbre(*Arbre);
    if (Reseau->MailleX > 0) prog->Reseau = new CL_Reseau(*Reseau);
    return prog;
}

void CL_Compil::instruction() {
    nextToken();
    if (Token == TokFin) return;
    if (Token == TokSi) {
        nextToken();
        blocSI(-1);
    } else {
        int root = expressionAdd();
        if (ErrorFlag) return;
        if (nodeType(root) != TokNum) {
            Erreur(msg("L_ErrPasNombre", "la formule donne une condition et non un nombre"), 0);
            return;
        }
    }
    // After an error the rest of the text was not read: the error said so already.
    if (ErrorFlag) return;
    // An operand follows the whole formula: the operator between them is missing.
    if (startsOperand(Token))
        Erreur(tarvel::calc::missingOperatorMessage());
    else if (Token == ')')
        Erreur(msg("L_ErrParSeule", "cette parenthèse fermante ne ferme aucune parenthèse ouvrante"));
    else if (Token != TokFin)
        Erreur(msg("L_ErrPasFini", "la suite de la formule n'est pas comprise"));
}

// A chain of op1 and op2 from the left over what `operand` reads: the sums over
// products, the products over numbers. Both sides of each operator are numbers.
int CL_Compil::operatorChain(int op1, int op2, int (CL_Compil::*operand)()) {
    int left = (this->*operand)();
    if (ErrorFlag) return -1;
    while (Token == op1 || Token == op2) {
        const int op = Token, opStart = TokenStart;
        if (nodeType(left) != TokNum) {
            Erreur(msg("L_ErrAvantOp", "un nombre est attendu avant l'opérateur"));
            return -1;
        }
        nextToken();
        int right = (this->*operand)();
        if (ErrorFlag) return -1;
        if (nodeType(right) != TokNum) {
            Erreur(msg("L_ErrApresOp", "un nombre est attendu après l'opérateur"), opStart);
            return -1;
        }
        left = addNode(op, left, right, -1, 0, TokNum);
    }
    return left;
}

int CL_Compil::expressionAdd() { return operatorChain('+', '-', &CL_Compil::expressionMul); }

int CL_Compil::expressionMul() { return operatorChain('*', '/', &CL_Compil::expressionNum); }

bool CL_Compil::tooDeep() {
    if (nesting_ <= kMaxNesting) return false;
    Erreur(msg("L_ErrImbrique", "trop de parenthèses, de signes ou de conditions les uns dans les autres"));
    return true;
}

int CL_Compil::expressionNum() {
    const NestingLevel level(nesting_);
    if (tooDeep()) return -1;
    switch (Token) {
        case TokIdent: return unIdent();
        case '-': {
            const int signStart = TokenStart;
            nextToken();
            int operand = expressionNum();
            if (ErrorFlag) return -1;
            if (nodeType(operand) != TokNum) {
                Erreur(msg("L_ErrApresMoins", "un nombre est attendu après le signe moins"), signStart);
                return -1;
            }
            return addNode(TokMUnaire, operand, -1, -1, 0, TokNum);
        }
        case '(': {
            nextToken();
            int inner = expressionAdd();
            if (ErrorFlag) return -1;
            if (Token != ')') {
                Erreur(startsOperand(Token) ? tarvel::calc::missingOperatorMessage() : tarvel::calc::trad(&CL_Trad::L_ParFerm));
                return -1;
            }
            nextToken();
            return inner;
        }
        case TokN:
            nextToken();
            return addNode(TokN, -1, -1, -1, 0, TokNum);
        case TokNombre: {
            const float value = ValNombre;
            nextToken();
            if (Token == '%') {
                nextToken();
                return addNode(TokNombre, '%', -1, -1, value, TokNum);
            }
            return addNode(TokNombre, -1, -1, -1, value, TokNum);
        }
        case TokTotal: return unTotal();
        case TokAn:
            nextToken();
            return addNode(TokAn, -1, -1, -1, 0, TokNum);
        case TokLog:
        case TokExp: {
            const int code = Token;
            nextToken();
            int operand = expressionNum();
            if (ErrorFlag) return -1;
            return addNode(code, operand, -1, -1, 0, TokNum);
        }
        case TokTotalCulture:
            nextToken();
            return addNode(TokTotalCulture, -1, -1, -1, 0, TokNum);
        default:
            Erreur(msg("L_ErrAttendu", "un nombre, un élément ou une parenthèse ouvrante est attendu"));
            return -1;
    }
}

int CL_Compil::unIdent() {
    if (Token != TokIdent) {
        Erreur(msg("L_ErrAttenteElt", "un élément est attendu"));
        return -1;
    }
    // A herd figure names its figure where other elements name their category.
    const int nature = IdNature;
    const int sousNo = nature == 40 ? IdEffectif : IdSousNo;
    const int item = IdNoItem;
    nextToken();
    int date = 0;
    if (Token == '(') {
        date = uneAnnee();
        if (ErrorFlag) return -1;
        nextToken();
    }
    return addNode(TokIdent, nature, sousNo, item, 0, TokNum, date);
}

int CL_Compil::uneAnnee() {
    const std::string kYearOutOfBounds = msg("L_ErrDateBornes", "année hors limites : (1) à (10), ou (N) à (N-14)");
    const std::string kYearMiswritten = msg("L_ErrDate", "année mal écrite : (N), (N-k) ou (k) est attendu");
    const std::string kYearParenMissing = msg("L_ErrDateParF", "il manque la parenthèse fermante de l'année");
    nextToken();
    int code = 0;
    if (Token == TokN) {
        nextToken();
        if (Token == '-') {
            nextToken();
            if (Token != TokNombre) {
                Erreur(kYearMiswritten);
                return -1;
            }
            // Further back than the past values reach would read nothing.
            if (!(ValNombre < MaxLookBack + 1)) {
                Erreur(kYearOutOfBounds);
                return -1;
            }
            code = static_cast<int>(ValNombre);
            nextToken();
        } else {
            code = 100;
        }
    } else if (Token == TokNombre) {
        if (!(ValNombre >= 1 && ValNombre < NbAnnees + 1)) {
            Erreur(kYearOutOfBounds);
            return -1;
        }
        code = 100 + static_cast<int>(ValNombre);
        nextToken();
    } else {
        Erreur(kYearMiswritten);
        return -1;
    }
    if (Token != ')') {
        Erreur(kYearParenMissing);
        return -1;
    }
    return code;
}

int CL_Compil::unTotal() {
    if (Token != TokTotal) {
        Erreur(msg("L_ErrAttenteTotal", "TOTAL est attendu"));
        return -1;
    }
    Total();
    if (ErrorFlag) return -1;
    int node = addNode(TokTotal, IdNature, IdSousNo, -1, 0, TokNum);
    nextToken();
    return node;
}

int CL_Compil::blocSI(int from) {
    const NestingLevel level(nesting_);
    if (tooDeep()) return -1;
    if (Token != '(') {
        Erreur(msg("L_ErrSiParO", "la condition doit être entre parenthèses : il manque la parenthèse ouvrante"));
        return -1;
    }
    nextToken();
    int condition = conditionOU();
    if (ErrorFlag) return -1;
    if (Token != ')') {
        Erreur(msg("L_ErrSiParF", "il manque la parenthèse fermante de la condition"));
        return -1;
    }
    nextToken();
    const int test = addCell(TokSi, condition, from);
    const int thenPart = suiteSI(test);
    if (ErrorFlag) return -1;
    int elsePart = test;
    if (Token == TokSinon) {
        nextToken();
        elsePart = suiteSI(test);
    } else if (Token == TokSi) {
        elsePart = suiteSI(test);
    } else if (Token == TokSinonSi) {
        Token = TokSi;
        elsePart = suiteSI(test);
    }
    if (ErrorFlag) return -1;
    const int join = addCell(TokPont, -1, -1);
    Reseau->Cells[thenPart].apG = join;
    followWith(elsePart, join);
    return join;
}

int CL_Compil::suiteSI(int from) {
    if (Token == TokFin) return from;
    if (Token == TokSi) {
        nextToken();
        return blocSI(from);
    }
    int expression = expressionAdd();
    if (ErrorFlag) return -1;
    return addCell(TokNum, expression, from);
}

int CL_Compil::conditionOU() {
    int left = conditionET();
    if (ErrorFlag) return -1;
    while (Token == TokOu) {
        const int opStart = TokenStart;
        nextToken();
        int right = conditionET();
        if (ErrorFlag) return -1;
        if (nodeType(left) != TokBooleen || nodeType(right) != TokBooleen) {
            Erreur(msg("L_ErrCondition", "une comparaison est attendue de chaque côté de ET et de OU"), opStart);
            return -1;
        }
        left = addNode(TokOu, left, right, -1, 0, TokBooleen);
    }
    return left;
}

int CL_Compil::conditionET() {
    int left = expressionComp(-1);
    if (ErrorFlag) return -1;
    while (Token == TokEt) {
        const int opStart = TokenStart;
        nextToken();
        left = expressionComp(left, opStart);
        if (ErrorFlag) return -1;
    }
    return left;
}

int CL_Compil::expressionComp(int conjunction, int conjunctionStart) {
    int left = expressionAdd();
    if (ErrorFlag) return -1;
    int result = left;
    int previous = left;
    // a < b < c means a < b ET b < c. Each comparison joins the conditions already
    // joined by ET, so that a chain compiles as the same conditions written with ET.
    while (isComparisonToken(Token)) {
        const int op = Token, opStart = TokenStart;
        nextToken();
        int right = expressionAdd();
        if (ErrorFlag) return -1;
        if (nodeType(previous) != nodeType(right)) {
            Erreur(msg("L_ErrComparaison", "les deux côtés de la comparaison ne sont pas de même nature"), opStart);
            return -1;
        }
        const int comparison = addNode(op, previous, right, -1, 0, TokBooleen);
        if (conjunction >= 0 && nodeType(conjunction) != TokBooleen) {
            Erreur(msg("L_ErrCondition", "une comparaison est attendue de chaque côté de ET et de OU"),
                   conjunctionStart);
            return -1;
        }
        result = conjunction < 0 ? comparison : addNode(TokEt, conjunction, comparison, -1, 0, TokBooleen);
        conjunction = result;
        previous = right;
    }
    // A side of ET without a comparison is not a condition.
    if (conjunction >= 0 && result == left) {
        Erreur(msg("L_ErrCondition", "une comparaison est attendue de chaque côté de ET et de OU"), conjunctionStart);
        return -1;
    }
    return result;
}

CL_Prog* CL_Compil::CreeProg(int nature, const CL_Item* item) {
    tarvel::model::ProgramParts parts;
    int nodes = 0;
    const int cat = item ? item->NoCategorie : -1;
    const int no = item ? item->No : -1;
    auto element = [&](int kind) {
        parts.node(Branche{.code = TokIdent, .arg = {kind, cat, no}, .type = TokNum});
        return nodes++;
    };
    switch (nature) {
        case 0:
        case 1: {
            // The product's two element nodes come first, in this order.
            const int left = element(nature == 0 ? 22 : 23);
            const int right = element(nature == 0 ? 24 : 25);
            parts.node(Branche{.code = '*', .arg = {left, right, -1}, .type = TokNum});
            break;
        }
        case 3:
        case 4:
            element(nature);
            break;
        default:
            dialogs().message("oubli CreeProg Compilateur", "", tarvel::Dialogs::Buttons::Ok,
                              tarvel::Dialogs::Icon::Warning);
            break;
    }
    // Made through the parts as every program outside the compiler's parse is.
    std::string damage;
    CL_Prog* prog = parts.make({}, damage).release();
    // A row of another kind still gets its (empty) node array: printed, it reads as
    // one blank like any program without nodes, and it evaluates to 0 without error.
    if (prog && !prog->Arbre) prog->Arbre = new CL_Arbre(10, 10);
    return prog;
}
