#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

class CL_Trad;
struct CL_Atelier;
struct CL_ItemParAtelier;

// The printout of one activity: a line per item with its value for each phase,
// under phase headings that depend on the activity's nature. Built here as data;
// the page layout prints it.
namespace tarvel::output {

inline constexpr int kActivityColumns = 14;  // phases shown at most

struct ActivityPrintoutRow {
    enum Kind { Title = 3, Blank = 5, Item = 8, VolumeCharge = 9 };
    int Genre = Blank;
    int Retrait = 0;       // left position of the first label, report pixels
    std::string NomPro;    // the title, or the item's (the charge's) name
    std::string NomCat;
    std::string NomUnite;
    std::string NomAppro;  // a volume charge: the item whose volume drives it
    std::string NomUniteAppro;
    std::array<std::string, kActivityColumns> V;  // empty for 0 and beyond the phases

    bool operator==(const ActivityPrintoutRow&) const = default;
};

struct ActivityPrintout {
    std::string NomAgri;
    std::string TitreEtat;
    int NbPhase = 0;
    std::array<std::string, kActivityColumns> C;  // phase headings
    bool knownNature = true;  // false: "Oubli Prepare", the headings stay empty
    std::vector<ActivityPrintoutRow> rows;
};

// The section titles and column captions; French until translated.
struct ActivityPrintoutTexts {
    static constexpr std::string_view kSection = "QRAtelier";

    std::string products = "Produits";                               // L_Produits
    std::string charges = "Charges";                                 // L_Charges
    std::string volumeCharges = "Charges fonction de la Production"; // L_ChargesVolume
    std::string externalities = "Externalit\xe9s";                      // L_Externalites
    std::string supply = "Appro";                                    // L_Appro
    std::string name = "Nom";              // shared captions: LC_Nom
    std::string category = "Cat\xe9gorie";  // LC_RGCat
    std::string unit = "Unit\xe9";          // LC_Unite, also over the supply's unit

    void TexteChaine(CL_Trad& trad);
    void TexteCaption(CL_Trad& trad);
    // The texts of the language in use while the program runs (French without tables).
    static ActivityPrintoutTexts current();
    static std::array<std::string_view, 5> messageKeys();

    bool operator==(const ActivityPrintoutTexts&) const = default;
};

// The rows and headings of an activity. The farm line shows the current farm's
// name; without a current farm (null) it keeps what `previousFarmLine` held.
ActivityPrintout ImpAtelier(const CL_Atelier& activity, const std::string* currentFarmName,
                            const std::string& previousFarmLine, const ActivityPrintoutTexts& texts);

}  // namespace tarvel::output
