#include "forms/CL_Excel.h"

#include <charconv>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "common/CL_Trad.h"
#include "common/date_text.h"
#include "common/text.h"
#include "forms/cell_texts.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Categorie.h"
#include "model/CL_Elt.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Item.h"
#include "model/CL_Tendance.h"
#include "model/DataSet.h"

CL_Excel Excel;

namespace {

std::string currentDateTime() { return tarvel::nowText(true); }

// The first classification value of that kind in the farm's list, if any.
const CL_Item* classificationValue(const CL_Agriculteur& agri, const CL_Categorie& kind) {
    for (const CL_Item* v : agri.LstCritere)
        if (v && (v->Categorie == &kind || (!v->Categorie && v->NoCategorie == kind.No))) return v;
    return nullptr;
}

// An integer right-aligned in `width` characters ("%<width>d").
std::string padded(int n, int width) {
    std::string s = std::to_string(n);
    if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<size_t>(width) - s.size(), ' ');
    return s;
}

}  // namespace

CL_Excel::CL_Excel() : dateTime(currentDateTime) {}

bool CL_Excel::Ouvrir(const std::string& path, bool append) {
    Fermer();
    failed_ = false;
    if (path.empty()) return false;
    file_.open(path, append ? std::ios::binary | std::ios::app : std::ios::binary | std::ios::trunc);
    lineEnd_ = append ? "\n" : "\r\n";
    return file_.is_open();
}

bool CL_Excel::Fermer() {
    if (!file_.is_open()) return true;
    file_.flush();
    bool ok = !failed_ && file_.good();
    file_.close();
    ok = ok && !file_.fail();
    file_.clear();
    failed_ = false;
    return ok;
}

void CL_Excel::put(const std::string& bytes) {
    if (!file_.is_open()) return;
    file_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file_) failed_ = true;
}

void CL_Excel::textCell(const std::string& text) { put(text + ";"); }

std::string CL_Excel::fixed(double v, int decimals, int width) {
    // No spreadsheet cell holds an infinity or a NaN: such a figure counts 0.
    if (!std::isfinite(v)) v = 0;
    char digits[400];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, v, std::chars_format::fixed, decimals);
    std::string s = ec == std::errc() ? std::string(digits, end) : std::string("0");
    // A value that rounds to zero is written without its sign.
    if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<size_t>(width) - s.size(), ' ');
    return s;
}

void CL_Excel::valueCell(double v) { put(fixed(v, 2, 8) + ";"); }

void CL_Excel::yearCell(int year) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%4d;", year);
    put(buf);
}

void CL_Excel::blankCell() { put("   ;"); }
void CL_Excel::emptyCell() { put("  ;"); }
void CL_Excel::oneBlankCell() { put(" ;"); }

void CL_Excel::labelOrEmpty(const std::string& label) {
    if (label.empty()) emptyCell();
    else textCell(label);
}

void CL_Excel::rawText(const std::string& text) { put(text); }

void CL_Excel::FinLigne() { put(lineEnd_); }

void CL_Excel::EcrireEntete() {
    FinLigne();
    FinLigne();
    FinLigne();
    put(dateTime() + ";");
    FinLigne();
    FinLigne();
}

void CL_Excel::EcrireTitre(int n, const std::string& text) {
    EcrireBlancs(0, n);
    textCell(text);
    FinLigne();
}

void CL_Excel::EcrireBlancs(int from, int to) {
    for (int i = from; i < to; ++i) blankCell();
}

void CL_Excel::EcritEnteteAgri(const CL_Agriculteur& agri, const DataSet& data) {
    // The heading follows the program's language; the French texts are the built-in ones.
    const auto label = [](const char* key, const char* french) { return messageOr("CL_Excel", key, french); };
    EcrireEntete();
    put(label("L_EnteteAgri", "Agriculteur") + ";" + agri.Nom + ";");
    FinLigne();
    put(label("L_EnteteVariante", "N° Variante") + ";" + std::to_string(agri.NoVariante));
    FinLigne();
    put(label("L_EnteteCriteres", "Critères") + ";");
    for (CL_Categorie* kind : data.V_CatTypeZone)
        if (kind) textCell(kind->Nom);
    FinLigne();
    oneBlankCell();
    for (CL_Categorie* kind : data.V_CatTypeZone) {
        if (!kind) continue;
        if (const CL_Item* value = classificationValue(agri, *kind)) textCell(value->Nom);
        else oneBlankCell();
    }
    FinLigne();
    // The scenario names start in the same column whatever the label's length.
    const auto scenario = [&](const char* key, const char* french, const std::string& name) {
        const std::string l = label(key, french);
        put(l + ";" + std::string(l.size() < 18 ? 19 - l.size() : 1, ' ') + name + ";");
    };
    if (const CL_AgriDefSim* d = agri.DefSim) {
        if (d->ScenPrixProd) scenario("L_AleaPrixProduit", "Alea Prix Produit", d->ScenPrixProd->Nom);
        if (d->ScenPrixCharge) scenario("L_AleaPrixCharge", "Alea Prix Charge", d->ScenPrixCharge->Nom);
        if (d->ScenQProd) scenario("L_AleaRendement", "Alea Rendement", d->ScenQProd->Nom);
        if (d->ScenQCharge) scenario("L_AleaQuantCharge", "Alea Quant Charge", d->ScenQCharge->Nom);
        if (d->ScenQExt) scenario("L_AleaExternalite", "Alea Externalité", d->ScenQExt->Nom);
    }
    FinLigne();
    FinLigne();
}

void CL_Excel::EcritLigneAnnees(int n, int firstYear) {
    EcrireBlancs(0, n);
    for (int i = 0; i < 10; ++i) yearCell(firstYear + i);
    FinLigne();
}

void CL_Excel::EcritLigneAnneesAvant(int n, int firstYear) {
    EcrireBlancs(0, n);
    for (int i = -1; i < 10; ++i) yearCell(firstYear + i);
    FinLigne();
}

void CL_Excel::EcritLigneIndent(int indent, const std::string& label, int column, const float* values) {
    EcrireBlancs(0, indent);
    labelOrEmpty(label);
    EcrireBlancs(indent + 1, column);
    if (values)
        for (int i = 0; i < 10; ++i) valueCell(values[i]);
    FinLigne();
}

void CL_Excel::EcritLigne2Textes(int indent, const std::string& label1, const std::string& label2,
                                 const float* values) {
    EcrireBlancs(0, indent);
    labelOrEmpty(label1);
    labelOrEmpty(label2);
    if (values)
        for (int i = 0; i < 10; ++i) valueCell(values[i]);
    FinLigne();
}

void CL_Excel::EcritLigneValeurs(int indent, const std::string& label, const float* values) {
    EcrireBlancs(0, indent);
    labelOrEmpty(label);
    if (values)
        for (int i = 0; i < 10; ++i) valueCell(values[i]);
    FinLigne();
}

void CL_Excel::EcritLigneNValeurs(int indent, const std::string& label, const float* values, int count) {
    EcrireBlancs(0, indent);
    labelOrEmpty(label);
    if (values) {
        if (count == 10) blankCell();
        for (int i = 0; i < count; ++i) valueCell(values[i]);
    }
    FinLigne();
}

void CL_Excel::EcrireEnteteTableurAgri(const DataSet& data) {
    if (!file_.is_open()) return;
    put("NoAgri;NomAgri;");
    for (const CL_Categorie* kind : data.V_CatTypeZone)
        if (kind) put(" " + kind->Nom + "; N°Critere; ");
    put("N°Variante;NbVariante;EstVariante;");
    put("N°Famille;N°Categorie;N°Type;N°Item;Nom;NomCat;NomFamille");
    FinLigne();
}

void CL_Excel::EcrireTableurAgri(const CL_Agriculteur& agri, const DataSet& data) {
    if (!file_.is_open()) return;
    std::string prefix = std::to_string(agri.No) + ";  " + agri.Nom + ";";
    for (const CL_Categorie* kind : data.V_CatTypeZone) {
        if (!kind) continue;
        if (const CL_Item* value = classificationValue(agri, *kind))
            prefix += value->Nom + "; " + padded(value->No, 4) + "; ";
        else
            prefix += " ; ;";
    }
    prefix += padded(agri.NoVariante, 2) + ";  " + padded(agri.NbVariante, 2) + "; " +
              padded(agri.EstVariante != 0 ? 1 : 0, 2) + ";";
    std::string row;
    for (const CL_Elt* e : data.V_Elt) {
        if (!e) continue;
        row = prefix;
        for (int n : {e->Nature, e->NoCateg, e->Code2, e->NoItemElt}) row += padded(n, 4) + ";";
        row += e->Nom + ";" + e->NomCat + ";" + e->NomPoste + ";";
        if (e->Valeur) {
            // The balance sheet is read at its eleven dates.
            const int count = e->Nature == 51 ? 11 : 10;
            for (int k = 0; k < count; ++k) row += fixed(e->Valeur[k], 2, 6) + ";";
        }
        put(row);
        FinLigne();
    }
}

std::string CL_Excel::gridNumber(double v) {
    if (!std::isfinite(v)) v = 0;
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    if (ec != std::errc()) return "0";
    return std::string(buf, end);
}

bool CL_Excel::LigneVide(const CellTable& grid, int row) {
    for (int c = 1; c < grid.ColCount; ++c)
        if (!tarvel::text::trimmed(grid.cell(c, row)).empty()) return false;
    return true;
}

void CL_Excel::EcrireGrille(const CellTable& grid, const std::string& title, bool skipNumberColumns,
                            const DataSet& data) {
    FinLigne();
    FinLigne();
    if (data.AgriEnCours) EcritEnteteAgri(*data.AgriEnCours, data);
    if (!title.empty()) {
        put(title);
        FinLigne();
    }
    int first = skipNumberColumns ? 2 : 0;
    for (int c = first; c < grid.ColCount; ++c) textCell(grid.cell(c, 0));
    FinLigne();
    for (int r = 1; r < grid.RowCount; ++r) {
        if (LigneVide(grid, r)) continue;
        for (int c = first; c < grid.ColCount; ++c) {
            std::string t = tarvel::text::trimmed(grid.cell(c, r));
            if (t.empty()) {
                emptyCell();
            } else if (t[0] >= '1' && t[0] <= '9') {
                auto v = tarvel::forms::valueOfText(t);
                textCell(v ? gridNumber(*v) : t);
            } else {
                textCell(t);
            }
        }
        FinLigne();
    }
    FinLigne();
}
