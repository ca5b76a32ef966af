// The nature codes (V_Poste), and the element dictionary asked of the data set.

#include <array>
#include <string>
#include <vector>

#include "datafile/CL_ES.h"
#include "model/CL_Poste.h"
#include "model/DataSet.h"

namespace {

// The calendars' code: its name is a word of the formulas, French or the language's.
constexpr int kCalendarCode = 126;

// A nature code and where its name comes from: an index in LesTitresPoste, or a
// fixed text when the index is -1.
struct NatureCode {
    int code;
    int title;
    const char* fixedName;
};

constexpr std::array<NatureCode, 33> kNatureCodes{{
    {0, 0, nullptr},    {1, 1, nullptr},    {101, 2, nullptr},  {9, 3, nullptr},
    {5, 4, nullptr},    {6, 5, nullptr},    {10, 6, nullptr},   {11, 7, nullptr},
    {100, 8, nullptr},  {51, 9, nullptr},   {50, 10, nullptr},  {119, 11, nullptr},
    {19, 12, nullptr},  {3, 13, nullptr},   {4, 14, nullptr},   {22, 15, nullptr},
    {23, 16, nullptr},  {24, 17, nullptr},  {25, 18, nullptr},  {141, 19, nullptr},
    {145, 20, nullptr}, {146, 21, nullptr}, {147, 22, nullptr}, {149, 23, nullptr},
    {1490, 24, nullptr}, {118, 25, nullptr}, {15, 26, nullptr}, {16, 27, nullptr},
    {17, 28, nullptr},  {14, 29, nullptr},  {40, 30, nullptr},  {kCalendarCode, -1, "Calendrier"},
    {171, -1, "Amor Détaillé"},
}};

}  // namespace

// The entries already there keep their objects and take the new names, so that
// the elements pointing at them (the dictionary, the lines of output states)
// stay valid across a change of language.
void CL_ES::creerPostes() {
    CL_Vecteur<CL_Poste>& postes = data_.V_Poste;
    std::vector<CL_Poste*> former(postes.begin(), postes.end());
    postes.vide();
    for (const NatureCode& n : kNatureCodes) {
        std::string name = n.title >= 0 ? Textes.LesTitresPoste[n.title] : n.fixedName;
        if (n.code == kCalendarCode && !Textes.L_PosteCalendrier.empty()) name = Textes.L_PosteCalendrier;
        CL_Poste* entry = nullptr;
        for (CL_Poste*& f : former) {
            if (f && f->No == n.code) {
                entry = f;
                f = nullptr;
                break;
            }
        }
        if (entry)
            entry->Nom = std::move(name);
        else
            entry = new CL_Poste(n.code, std::move(name));
        postes.ins(entry);
    }
    for (CL_Poste* f : former) delete f;
    data_.announceStore(tarvel::model::StoreKind::DictionaryRecord);
}

CL_ES::CL_ES(DataSet& data) : data_(data) { data_.Dictionary.useTitles(&Textes); }

unsigned long CL_ES::dictionaryBuilds() const { return data_.Dictionary.builds(); }

void CL_ES::IniV_Elt() { data_.Dictionary.make(data_, dialogs()); }
