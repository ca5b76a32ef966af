#pragma once

#include <array>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "model/CL_Formule.h"

struct CL_Agriculteur;
struct CL_Elt;
struct DataSet;
struct CL_Indicateur;

namespace tarvel {
class Dialogs;
class ErrorLog;
namespace calc {
struct CalculationContext;
}
}  // namespace tarvel

// The one formula compiler, evaluator and printer of the program.
//
// Compiler turns a formula text (Windows-1252) into the compiler's own node array
// Arbre and, for a formula with conditions, its decision network Reseau; callers copy
// them into the CL_Prog they keep (takeProgram does that). Calcul evaluates a program
// for a range of years of the farm being computed; EcritProg prints a program back to
// text. Names and values come from the element dictionary of its data set.
class CL_Compil {
public:
    // Token and node codes.
    static constexpr int TokFin = 0, TokErreur = 300, TokNombre = 301, TokNum = 302,
                         TokBooleen = 303, TokFIN = 304, TokInfEg = 305, TokSupEg = 306,
                         TokMUnaire = 307, TokPont = 308, TokIdent = 310, TokEt = 320,
                         TokOu = 321, TokSi = 322, TokSinon = 323, TokSinonSi = 324,
                         TokTotal = 325, TokAn = 326, TokLog = 327, TokExp = 328,
                         TokTotalCulture = 329, TokN = 78;
    // The undefined value: it passes through sums and products.
    static constexpr float Undefined = 3.4028235e38f;
    static constexpr int NbAnnees = 10;
    // Oldest year a reference (N-k) can reach: the five past years before the first
    // of the ten simulated ones.
    static constexpr int MaxLookBack = 14;

    explicit CL_Compil(DataSet& data);
    ~CL_Compil();
    CL_Compil(const CL_Compil&) = delete;
    CL_Compil& operator=(const CL_Compil&) = delete;

    // Configuration, set by the program at start-up and at a change of language.
    // Language letter of the keywords: 'E' English, any other letter French.
    char Langue = 'F';
    // Where the node table of the last printed program goes; empty: written nowhere.
    static constexpr const char* kDiagnosticFile = "compil.txt";
    // Each print outside a calculation rewrites it and each compilation outside one
    // empties it; a calculation, which prints every formula of its farm, writes no file.
    std::string DiagnosticPath = kDiagnosticFile;
    // Replaces the element binding when set (tests count or redirect bindings);
    // empty, an element binds to the farm the evaluation reads.
    std::function<void(CL_Elt&)> CompleteElt;
    // The farm of the calculation in progress; null outside one, where evaluations
    // (a formula typed in a window) read the data set's current farm.
    CL_Agriculteur* Farm = nullptr;
    // The farm calculation in progress, set by it for its length: its log takes the
    // compiler's messages and it binds the elements read (its log and generator serve
    // the price bindings). Null outside one: the program's shared log and generator.
    const tarvel::calc::CalculationContext* Context = nullptr;
    // The formula being evaluated, as the log names it when one of its figures leaves
    // the numbers (a division by zero, an overflow): set through FormulaNamed.
    std::string_view FormulaName;

    // The farm evaluations read: Farm, else the data set's current farm.
    CL_Agriculteur* farm() const;
    // Binds an element without values: through CompleteElt when set, else to farm().
    // The evaluator calls it for an element it reads while unbound.
    void bind(CL_Elt& e);
    // Where messages go: the calculation's log and dialogs, else the program's.
    tarvel::ErrorLog& log() const;
    tarvel::Dialogs& dialogs() const;

    // Back to a just-made compiler: no program, no collected notice, French keywords,
    // the default diagnostic file. The binding hook and the farm stay.
    void reset();

    // ---- Lexer ----
    void CreeMotsCles();
    int Lexeme();
    void Total();
    std::string NomToken(int code) const;
    // Reports an error of the formula: what is wrong, and where (the current
    // token, or the position given; none when it is negative).
    int Erreur(const std::string& message);
    int Erreur(const std::string& message, int position);

    // ---- Compiler ----
    void Compiler(const std::string& texte);
    // The default program of a data-entry row (0 products, 1 charges, 3 and 4
    // externalities) for a dictionary item; a new program the caller owns.
    CL_Prog* CreeProg(int nature, const CL_Item* item);
    // Compiles texte and gives a program holding a copy of the result, its text
    // texte; null when the compilation failed (the error log says why).
    CL_Prog* takeProgram(const std::string& texte);

    // ---- Evaluator ----
    // Fills resultat[debut .. fin-1] (clamped to 0..10); false when an error arose.
    bool Calcul(const CL_Reseau* reseau, const CL_Arbre* arbre, int debut, int fin,
                float* resultat);
    bool Calcul(const CL_Prog* prog, int debut, int fin, float* resultat);
    float traiterArbre(const CL_Arbre* arbre, int noeud, int annee);
    // Computes an indicator for year annee into its values and sets its mark (Flag 1),
    // unless marked already. Used for indicators read by formulas and by the farm
    // calculation, so that an indicator that depends on itself is caught: that
    // reference reads 0 and is reported. False when its evaluation failed.
    bool computeIndicatorYear(CL_Indicateur& ind, int annee);
    // Whether the indicator holds its value of year annee: computed for that year since
    // its marks were cleared, or marked outside the years of a calculation.
    static bool computedFor(const CL_Indicateur& ind, int annee);
    // The dictionary element of a key as formula nodes name it (kind, sub-number, item).
    CL_Elt* TrouveElt(int nature, int sousNo, int noItem);

    // A calculation groups evaluations: notices about missing or unbound elements
    // and indicator cycles are collected and shown once, at its end. Nested scopes
    // join the outer one; a Calcul outside any scope is a calculation of its own.
    void beginCalculation() {
        if (scopeDepth_++ == 0) openScope();
    }
    void endCalculation() {
        if (scopeDepth_ > 0 && --scopeDepth_ == 0) closeScope();
    }
    // Notices collected in the current calculation, in the order they arose.
    const std::vector<std::string>& pendingNotices() const { return notices_; }

    // ---- Printer ----
    // Prints prog back to text and makes that its text; nothing without a program.
    void EcritProg(CL_Prog* prog);

    // ---- State of the last compilation ----
    std::string Texte;        // the formula text being compiled
    int Pos = 0;              // reading position in Texte
    int TokenStart = 0;       // where the current token begins in Texte
    int Token = 0;            // current token
    float ValNombre = 0;      // value of the last number read
    int IdNature = 0, IdSousNo = 0, IdNoItem = 0, IdEffectif = 0;
    std::string TexteExpression;
    std::string TexteReseau;
    CL_Arbre* Arbre = nullptr;    // owned; the last compilation's nodes
    CL_Reseau* Reseau = nullptr;  // owned; the last compilation's cells
    char ErrorFlag = 0;           // 1 once an error was reported
    int ErrorPosition = -1;       // where in Texte the first error of the last compilation is, or -1

private:
    // lexer
    char at(int i) const;
    static bool CarIdent(char c);
    int Mot();
    int MotCle();
    int Nombre();
    bool FinIdent(int i) const;
    int Ident(const std::string& ref);
    // The element a reference names, or null with the message that says so and
    // where in the reference the part it tells of begins.
    CL_Elt* findReference(const std::string& ref, std::string* message, int* where = nullptr);
    // Where a second reference, or a number, begins in a text that is not one
    // reference but two or more written one after the other; -1 when it is not.
    int missingOperator(const std::string& ref, int depth);
    static std::string PartieIdent(const std::string& ref, size_t& from);
    CL_Elt* TrouveElt1(const std::string& first, const std::string& nom);
    CL_Elt* TrouveElt2(const std::string& famille, const std::string& nom);
    CL_Elt* TrouveElt3(const std::string& famille, const std::string& cat,
                       const std::string& nom, bool outsideCategories);
    CL_Elt* TrouveElt4(const std::string& cat, int effectif, const std::string& nom);
    bool TrouveTotal(const std::string& famille, const std::string& cat);
    int herdFigureCode(const std::string& text) const;
    void setIdent(const CL_Elt& e);

    // parser
    // Brackets, signs and conditions written one inside another: each level is a
    // call of the parser, and so many more would take more than a formula needs.
    static constexpr int kMaxNesting = 200;
    struct NestingLevel {
        explicit NestingLevel(int& n) : n_(++n) {}
        ~NestingLevel() { --n_; }
        NestingLevel(const NestingLevel&) = delete;
        NestingLevel& operator=(const NestingLevel&) = delete;
        int& n_;
    };
    bool tooDeep();
    using NodeKey = std::array<int, 7>;
    static NodeKey nodeKey(const Branche& b);
    int nextToken();
    int addNode(int code, int a0, int a1, int a2, float valeur, int type, int date = 0);
    int addCell(int code, int branche, int from);
    void followWith(int cell, int next);
    int nodeType(int n) const;
    void instruction();
    int operatorChain(int op1, int op2, int (CL_Compil::*operand)());
    int expressionAdd();
    int expressionMul();
    int expressionNum();
    int unIdent();
    int uneAnnee();
    int unTotal();
    int blocSI(int from);
    int suiteSI(int from);
    int conditionOU();
    int conditionET();
    // A comparison or a chain of them; each joins conjunction by ET when it is not -1
    // (the ET at conjunctionStart).
    int expressionComp(int conjunction, int conjunctionStart = -1);

    // evaluator
    class NodeTable;
    float evaluate(const CL_Arbre* arbre, int root, int annee, NodeTable& table);
    float nodeValue(const Branche& b, float left, float right, int annee);
    // A node's value, 0 when it would leave the numbers (told once per formula and year).
    float finiteValue(const Branche& b, float left, float right, int annee);
    enum class OutOfNumbers { DivisionByZero, Overflow };
    float takenAsZero(OutOfNumbers cause, int annee);
    // The farm and the formula being evaluated, as a line of the log names them.
    std::string formulaOfLog() const;
    // A line of the evaluation told once per calculation (and once per run of the log).
    void tellOnce(const std::string& line);
    void unknownCell(int annee);
    float elementValue(const Branche& b, int annee);
    // The element a node names, as TrouveElt finds it, kept for the node while the
    // calculation lasts: a program shared by the ten years reads the same elements in
    // each of them.
    CL_Elt* elementOf(const Branche& b);
    float indicatorValue(CL_Elt& e, const Branche& b, int annee);
    float SommeTotal(int nature, int cat, int annee);
    float SommeCultures(int annee);
    float walkNetwork(const CL_Reseau* reseau, const CL_Arbre* arbre, int annee, NodeTable& table);
    void notice(const std::string& line);
    void openScope();
    void closeScope();
    void buildIndex();
    bool indexIsCurrent() const;
    // The index, made again when the dictionary changed.
    void checkIndex();
    // The first element of V_Elt with the key, walking it in order.
    CL_Elt* scanElements(int nature, int sousNo, int noItem) const;
    unsigned long dictionaryBuilds() const;

    // printer
    void EcritReseauTexte(const CL_Reseau* reseau, const CL_Arbre* arbre);
    std::string EcritExpression(const CL_Arbre* arbre, int noeud);
    void EcritNoeud(const CL_Arbre* arbre, int racine, std::string& out);
    bool ParentheseNecessaire(const CL_Arbre* arbre, int noeud, int parent, int side);
    void ecritElt(const Branche& b, std::string& out);
    static void CoupeLigne(std::string& s, char op, int a, int b);
    void writeNodeTable(const CL_Arbre* arbre);
    void writeDiagnosticFile(const std::string& text) const;

    DataSet& data_;
    std::map<std::string, int> motsCles_;  // upper-case word -> code
    int nesting_ = 0;
    std::map<NodeKey, int> nodeIndex_;  // the nodes of a long formula being compiled
    std::string rawTotal_;

    // calculation scope
    int scopeDepth_ = 0;
    int evalDepth_ = 0;
    int indexedCount_ = 0, indexedNoX_ = 0;
    unsigned long indexedGeneration_ = 0, indexedBuilds_ = 0;
    std::vector<std::string> notices_;
    std::set<std::string> noticeSet_;
    std::set<std::string> toldLines_;  // the lines of the log told in this calculation
    std::vector<CL_Indicateur*> computing_;
    bool indexBuilt_ = false;
    struct EltKey {
        int a, b, c;
        bool operator==(const EltKey&) const = default;
    };
    // The first position in V_Elt of each key, in an open-addressed table: searched for
    // every element a formula reads, in every year.
    class EltIndex {
    public:
        void clear() {
            slots_.clear();
            used_ = 0;
        }
        // In V_Elt order: the first position of a key stays.
        void add(const EltKey& key, int position) {
            if (2 * (used_ + 1) > slots_.size()) grow();
            Slot& s = slotOf(key);
            if (s.position >= 0) return;
            s = {key, position};
            ++used_;
        }
        const int* find(const EltKey& key) const {
            if (slots_.empty()) return nullptr;
            for (size_t i = hash(key) & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
                const Slot& s = slots_[i];
                if (s.position < 0) return nullptr;
                if (s.key == key) return &s.position;
            }
        }

    private:
        struct Slot {
            EltKey key{};
            int position = -1;
        };
        static size_t hash(const EltKey& k) {
            const unsigned long long h = static_cast<unsigned long long>(static_cast<unsigned>(k.a)) * 0x9E3779B97F4A7C15ull ^
                                         static_cast<unsigned long long>(static_cast<unsigned>(k.b)) * 0xC2B2AE3D27D4EB4Full ^
                                         static_cast<unsigned long long>(static_cast<unsigned>(k.c)) * 0x165667B19E3779F9ull;
            return static_cast<size_t>(h ^ (h >> 29));
        }
        Slot& slotOf(const EltKey& key) {
            for (size_t i = hash(key) & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
                Slot& s = slots_[i];
                if (s.position < 0 || s.key == key) return s;
            }
        }
        void grow() {
            std::vector<Slot> old;
            old.swap(slots_);
            slots_.assign(old.empty() ? 64 : 2 * old.size(), Slot{});
            for (const Slot& s : old)
                if (s.position >= 0) slotOf(s.key) = s;
        }
        std::vector<Slot> slots_;
        size_t used_ = 0;
    };
    EltIndex eltIndex_;    // kind, figure, item
    EltIndex totalIndex_;  // kind, category
    // The element last found for a node (by the node's address), valid while the
    // serial stands: it moves with every calculation and every index made.
    struct NodeElement {
        const Branche* node = nullptr;
        EltKey key{};
        CL_Elt* element = nullptr;
        unsigned long serial = 0;
    };
    static constexpr size_t kNodeElements = 256;
    std::array<NodeElement, kNodeElements> nodeElements_{};
    unsigned long elementSerial_ = 1;
};

// Names the formula a compiler evaluates while it stands; the name before comes back
// at its end (an indicator computed on demand is named within the formula reading it).
class FormulaNamed {
public:
    FormulaNamed(CL_Compil& compiler, std::string_view name) : compiler_(compiler), before_(compiler.FormulaName) {
        compiler.FormulaName = name;
    }
    ~FormulaNamed() { compiler_.FormulaName = before_; }
    FormulaNamed(const FormulaNamed&) = delete;
    FormulaNamed& operator=(const FormulaNamed&) = delete;

private:
    CL_Compil& compiler_;
    std::string_view before_;
};

// Makes a compiler for the data set and attaches it (the data set keeps it alive and
// resets it with its data); the data set's Compilateur points at it.
CL_Compil& attachCompiler(DataSet& data);
