#pragma once

#include <string>

#include "model/CL_0.h"
#include "model/CL_Vecteur.h"
#include "model/record_pool.h"

struct CL_Item;
struct CL_Indicateur;

// One node of a compiled formula. The meaning of the codes belongs to the compiler:
// an operator character, or a token code (301 a number, 310 an element reference...).
struct Branche {
    int code = 0;
    int arg[3] = {-1, -1, -1};  // operand node positions, or nature, sub-code and number of an element
    float valeur = 0.0f;        // value of a number node
    int type = 0;               // 302 number, 303 boolean
    int date = 0;               // year offset of a reference
};

// The most nodes a program's array, and links its network, may hold; and the most
// terms its text may write, a node read several times counting each time. A typed
// formula stays far below; a file's formula beyond is damage (checked as it is read).
inline constexpr int kMaxProgramNodes = 1'000'000;
inline constexpr long long kMaxProgramTerms = 1'000'000;

// How many of a node's arguments are nodes it reads, by its code: two for the
// operators and comparisons, ET and OU; one for the unary minus, LOG and EXP; none
// for the others (numbers, N, references, totals), whose arguments are no nodes.
[[gnu::always_inline]] constexpr int nodeOperandCount(int code) {
    switch (code) {
        case '+': case '-': case '*': case '/': case '<': case '>': case '=': case '#':
        case 305: case 306: case 320: case 321:  // <= >= ET OU
            return 2;
        case 307: case 327: case 328:  // unary minus, LOG, EXP
            return 1;
        default: return 0;
    }
}

// One link of a decision network.
struct Maille {
    int code = 0;      // 302 compute, 322 test, 308 join
    int branche = -1;  // node where the step's expression starts
    int apG = -1;      // next link (when a test holds)
    int apD = -1;      // next link when a test fails; -1 where none
};

// Node array of a compiled formula, grown by Increment when full.
struct CL_Arbre : tarvel::model::PooledRecord {
    Branche* Nodes = nullptr;
    int BrancheX = 0;   // nodes in use
    int Nalloc = 0;     // capacity in nodes
    int Increment = 0;  // growth step

    CL_Arbre(int n, int s);
    // Same capacity and step; the nodes in use are copied.
    CL_Arbre(const CL_Arbre& other);
    CL_Arbre& operator=(const CL_Arbre&) = delete;
    ~CL_Arbre();

    // Appends a node, growing the array when it is full; gives the node's position.
    int addNode(const Branche& node);

private:
    // Most programs are one number (a value of a year): an array of one node is
    // kept in the tree itself, not taken from the pool on its own.
    Branche single_;
    Branche* arrayOf(int capacity);
    void releaseNodes() noexcept;
};

// Decision network of a formula with conditions, grown like the node array.
struct CL_Reseau : tarvel::model::PooledRecord {
    Maille* Cells = nullptr;
    int MailleX = 0;    // links in use
    int Nalloc = 0;     // capacity in links
    int Increment = 0;  // growth step

    CL_Reseau(int n, int s);
    // Capacity trimmed to the links in use; the step is kept.
    CL_Reseau(const CL_Reseau& other);
    CL_Reseau& operator=(const CL_Reseau&) = delete;
    ~CL_Reseau();

    // Appends a link, growing the array when it is full; gives the link's position.
    int addCell(const Maille& cell);
};

// A compiled formula: its text, node array and (for conditions) decision network, all owned.
struct CL_Prog : tarvel::model::PooledRecord {
    std::string Texte;
    CL_Arbre* Arbre = nullptr;
    CL_Reseau* Reseau = nullptr;

    CL_Prog() = default;
    CL_Prog(const CL_Prog& other);
    CL_Prog& operator=(const CL_Prog&) = delete;
    ~CL_Prog();

    // Sets Supprimable to 0 on every indicator of the given vector that a node refers to
    // (element nodes of nature 19 carry the indicator's number in their third argument).
    void markReferencedIndicators(const CL_Vecteur<CL_Indicateur>& indicators) const;
};

// An item of a farm whose yearly amounts come from formulas. No is the item's number.
// Years may share one program; each distinct program is owned once.
struct CL_Formule : CL_0, tarvel::model::PooledRecord {
    static constexpr int NbAnnees = 10;

    int Nature = 0;
    CL_Item* Item = nullptr;
    float Valeur[NbAnnees] = {};
    CL_Prog* Prog[NbAnnees] = {};
    char Origine = ' ';  // 'C' once the completion of formulas made or took it over
    char Present = 0;    // working flag of that completion
    char Calcule = 0;    // 1 when every year evaluated without error at the last completion

    CL_Formule();
    // Keeps the source's pattern of sharing: years sharing a program share one new copy.
    CL_Formule(const CL_Formule& other);
    CL_Formule& operator=(const CL_Formule&) = delete;
    ~CL_Formule();

    // Gives year y (0 to 9) the program p (may be null), deleting the year's old program
    // when no other year still uses it. The formula owns p afterwards; false (and p left
    // to the caller) when y is not a year.
    bool replaceProgram(int y, CL_Prog* p);

    // Deletes each distinct program once and clears every year.
    void deletePrograms();
};
