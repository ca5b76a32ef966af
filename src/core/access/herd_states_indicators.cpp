/*
 * Carries the indicators and their programs between the model and three tables: a row for the
 * indicator, one for each node of its tree and one for each cell of its network. Writing sends the
 * indicators first, then both program tables through one template. Reading makes the indicators,
 * groups node and cell rows by indicator number, and has ProgramParts build a program whose parts
 * are swapped into the indicator. A failure ends the reading, but indicators already inserted stay
 * in the list.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "access/access_run.h"
#include "access/access_texts.h"
#include "access/herd_states_steps.h"
#include "model/program_parts.h"
#include "model/CL_Categorie.h"
#include "model/CL_Formule.h"
#include "model/CL_Indicateur.h"
#include "model/CL_SystemeUnite.h"
#include "model/DataSet.h"
#include "model/read_texts.h"

namespace tarvel::access::herd_states {

namespace {

constexpr int kIndicatorKind = 16;  // IdDefinitions of the indicators' categories
constexpr int kGrowthStep = 10;

// Text past 159 characters is cut by snprintf, which keeps within the buffer. The caller must
// match the format to the arguments' types, as with %lld for the index of a NodeRow.
template <class... Args>
std::string traceText(const char* format, Args... args) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

// The rows of one table (Arbre or Reseau) grouped by indicator, in the order of
// their index within each.
struct NodeRow {
    long long count = 0;  // nbrBranche or nbrMaille of the row; -1 empty
    long long index = 0;  // noBranche or NoMaille
    // Filled in the order of the column list given to the reader: for a node, fields[0] is code
    // and fields[5] is dateBranche. A cell uses the first four and leaves the last two at 0.
    long long fields[6] = {};
    float value = 0;
};

// One row per node of each indicator's tree or network (part of its program): the
// indicator, how many nodes and the node's index, then fill(row, node).
template <class Part, class Node, class Fill>
void writeNodeRows(ExportRun& run, const char* table, const char* countColumn, const char* indexColumn,
                   Part* CL_Prog::*part, Node* Part::*nodes, int Part::*count, Fill fill) {
    RowWriter row(run, table);
    row.deferRows();
    for (const CL_Indicateur* ind : run.data.V_Indicateur) {
        // The part is reached through a pointer to member, so one body serves trees and networks.
        // An indicator without a program, or without this part, gives no rows.
        const Part* p = ind->Prog ? ind->Prog->*part : nullptr;
        if (!p) continue;
        for (int k = 0; k < p->*count; ++k) {
            // The count is repeated in each row, which is where the reader takes it from: a tree
            // of 3 nodes gives 3 and 0, 3 and 1, 3 and 2. A part with a count of 0 leaves no row.
            row.setInt("NoIndic", ind->No).setInt(countColumn, p->*count).setInt(indexColumn, k);
            fill(row, (p->*nodes)[k]);
            row.post();
        }
    }
}

}  // namespace

void writeIndicators(ExportRun& run) {
    const CL_Vecteur<CL_Indicateur>& indicators = run.data.V_Indicateur;
    {
        RowWriter row(run, "Indicateur");
        for (const CL_Indicateur* ind : indicators) {
            const CL_Arbre* tree = ind->Prog ? ind->Prog->Arbre : nullptr;
            const CL_Reseau* network = ind->Prog ? ind->Prog->Reseau : nullptr;
            row.setInt("NoIndic", ind->No)
                .setText("Nom", ind->Nom)
                .setInt("NoCateg", ind->NoCategorie)
                .setInt("IdDefinitions", kIndicatorKind)
                .setInt("type", ind->Type)
                .setInt("NoSys", ind->NoSysteme)
                .setText("Notes", ind->Notes);
            // These two columns are set only when the part exists. readIndicators does not use
            // them: it goes by the counts in the node and cell rows.
            if (tree) row.setInt("NbBranche", tree->BrancheX);
            if (network) row.setInt("NbBoucle", network->MailleX);
            row.post();
        }
    }
    writeNodeRows(run, "Arbre", "nbrBranche", "noBranche", &CL_Prog::Arbre, &CL_Arbre::Nodes, &CL_Arbre::BrancheX,
                  [](RowWriter& row, const Branche& b) {
                      row.setInt("code", b.code).setInt("arg1", b.arg[0]).setInt("arg2", b.arg[1]);
                      row.setInt("arg3", b.arg[2]).setInt("type", b.type).setInt("dateBranche", b.date);
                      // The engine keeps no infinity or NaN: such a value travels empty, read back 0.
                      if (std::isfinite(b.valeur))
                          row.setReal("valeur", b.valeur);
                      else
                          row.setNull("valeur");
                  });
    writeNodeRows(run, "Reseau", "nbrMaille", "NoMaille", &CL_Prog::Reseau, &CL_Reseau::Cells, &CL_Reseau::MailleX,
                  [](RowWriter& row, const Maille& m) {
                      row.setInt("codeReseau", m.code).setInt("codeBranche", m.branche);
                      row.setInt("apDreseau", m.apD).setInt("apGreseau", m.apG);
                  });
}

void readIndicators(ImportRun& run) {
    DataSet& d = run.data;
    CL_Vecteur<CL_Indicateur>& indicators = d.V_Indicateur;
    // An import replaces the indicators of the model and does not add to them.
    indicators.purge();
    {
        RowReader rows(run, "SELECT * FROM Indicateur NOT INDEXED ORDER BY " + run.keyOrder("Indicateur", "NoIndic"));
        while (!run.failed() && rows.next()) {
            auto ind = std::make_unique<CL_Indicateur>();
            ind->No = rows.getInt("NoIndic");
            ind->Nom = rows.getText("Nom");
            ind->Notes = rows.getText("Notes");
            ind->NoCategorie = rows.getInt("NoCateg");
            ind->Type = rows.getInt("type");
            ind->NoSysteme = rows.getInt("NoSys", -1);
            // Links are made by number at this moment, so the unit systems and the indicators'
            // categories must already be in the model.
            ind->SystemeUnite = d.V_SystemeUnite.trouve(ind->NoSysteme);
            ind->Categorie = d.V_CatIndic.trouve(ind->NoCategorie);
            // The program is the node array and network read below; its text is
            // printed back from them when the indicator is shown.
            ind->Compile = 1;
            run.log.step(traceText("Indic %3d", ind->No));
            indicators.ins(ind.release());
        }
    }
    // Without indicators the two program tables are not read at all, so their rows are not
    // reported as orphans either.
    if (run.failed() || indicators.Nbelt == 0) return;

    std::map<int, CL_Indicateur*> byNumber;
    // Of two indicators with one number the first is kept. The map only tells whether a row has an
    // indicator and whose name a message carries.
    for (CL_Indicateur* ind : indicators) byNumber.emplace(ind->No, ind);
    // Reads a table whole, grouped by indicator; rows of no indicator are counted.
    auto readGrouped = [&](const char* table, const char* sql, const char* countColumn, const char* indexColumn,
                           const char* const (&columns)[6], const char* valueColumn) {
        std::map<int, std::vector<NodeRow>> groups;
        // An orphan row is passed over before its count and code are looked at, so neither can
        // make the import fail. The total is reported once for the table.
        long long orphans = 0;
        RowReader rows(run, sql);
        while (!run.failed() && rows.next()) {
            const int no = rows.getInt("NoIndic");
            if (!byNumber.count(no)) {
                ++orphans;
                continue;
            }
            NodeRow r;
            r.count = rows.getInt(countColumn, -1);
            // A count past what a program holds is refused before its rows are read.
            if (r.count > kMaxProgramNodes) {
                // This ProgramParts gets a count and no nodes, and its result is dropped: it is
                // there to have make() word the refusal, naming the indicator, in the text that
                // fails the run.
                model::ProgramParts parts;
                if (countColumn == std::string_view("nbrBranche"))
                    parts.announceNodes(r.count);
                else
                    parts.announceCells(r.count);
                std::string damage;
                parts.make([ind = byNumber[no]] {
                    return io::readText(io::read_text::kIndicatorFormula, {shell::textArg(ind->Nom)});
                }, damage);
                run.fail(damage);
                break;
            }
            r.index = rows.getInt(indexColumn);
            for (int k = 0; k < 6; ++k)
                if (columns[k]) r.fields[k] = rows.getInt(columns[k]);
            // The first column's name tells nodes from cells, which have no such code to check.
            // The code is not judged once the run has failed.
            if (std::string_view(columns[0]) == "code" && !run.failed() &&
                !compilerMakesNode(static_cast<int>(r.fields[0]))) {
                rows.refuseValue("code", tarvel::access::texts::kANodeCode);
                break;
            }
            if (valueColumn) r.value = rows.getFloat(valueColumn);
            groups[no].push_back(r);
        }
        if (orphans > 0 && !run.failed()) run.report(orphanRowsText(table, orphans));
        return groups;
    };

    static constexpr const char* kNodeColumns[6] = {"code", "arg1", "arg2", "arg3", "type", "dateBranche"};
    auto trees = readGrouped("Arbre", "SELECT * FROM Arbre ORDER BY NoIndic, noBranche", "nbrBranche", "noBranche",
                             kNodeColumns, "valeur");
    if (run.failed()) return;
    // apGreseau stands before apDreseau, so fields[2] goes to apG and fields[3] to apD below: this
    // order and those assignments must change together. The null places are skipped by the reader.
    static constexpr const char* kCellColumns[6] = {"codeReseau", "codeBranche", "apGreseau", "apDreseau",
                                                    nullptr, nullptr};
    auto networks = readGrouped("Reseau", "SELECT * FROM Reseau ORDER BY NoIndic, NoMaille", "nbrMaille", "NoMaille",
                                kCellColumns, nullptr);
    if (run.failed()) return;

    // Each indicator's program is made of its rows, checked (ProgramParts); one that
    // has none keeps the program it was made with.
    for (CL_Indicateur* ind : indicators) {
        const auto tree = trees.find(ind->No);
        const auto network = networks.find(ind->No);
        if (tree == trees.end() && network == networks.end()) continue;
        run.log.step(traceText("INDIC %3d ", ind->No));
        model::ProgramParts parts;
        if (tree != trees.end()) {
            // The count announced is that of the row with the lowest index, which the query puts
            // in front, and -1 when its column is empty.
            parts.announceNodes(tree->second.front().count);
            for (const NodeRow& r : tree->second) {
                Branche b;
                b.code = static_cast<int>(r.fields[0]);
                // The places follow kNodeColumns, where the arguments come after the code: arg[0]
                // is fields[1] and arg[2] is fields[3].
                for (int a = 0; a < 3; ++a) b.arg[a] = static_cast<int>(r.fields[1 + a]);
                b.type = static_cast<int>(r.fields[4]);
                b.date = static_cast<int>(r.fields[5]);
                b.valeur = r.value;
                run.log.step(traceText("%3lld %3d      %3d  %3d  %3d  %3d %2d  %6.2f", r.index, b.code, b.arg[0],
                                       b.arg[1], b.arg[2], b.type, b.date, static_cast<double>(b.valeur)));
                parts.node(b, r.index);
            }
        }
        if (network != networks.end()) {
            parts.announceCells(network->second.front().count);
            for (const NodeRow& r : network->second) {
                Maille m;
                m.code = static_cast<int>(r.fields[0]);
                m.branche = static_cast<int>(r.fields[1]);
                m.apG = static_cast<int>(r.fields[2]);
                m.apD = static_cast<int>(r.fields[3]);
                run.log.step(traceText("%3lld %3d %3d      %3d  %3d", r.index, m.code, m.branche, m.apG, m.apD));
                parts.cell(m, r.index);
            }
        }
        std::string damage;
        std::unique_ptr<CL_Prog> made = parts.make(
            [ind] { return io::readText(io::read_text::kIndicatorFormula, {shell::textArg(ind->Nom)}); }, damage);
        // A null result stops the import with the text in damage; the programs of the indicators
        // before this one have already been replaced.
        if (!made) {
            run.fail(damage);
            return;
        }
        // Without rows of one part the indicator keeps that part of the program it has.
        CL_Prog& prog = *ind->Prog;
        // The swap leaves the replaced part in made, which is destroyed at the end of this pass,
        // and the new one in the indicator's program.
        if (made->Arbre) std::swap(prog.Arbre, made->Arbre);
        if (made->Reseau) std::swap(prog.Reseau, made->Reseau);
    }
}

}  // namespace tarvel::access::herd_states
