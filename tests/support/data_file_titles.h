#pragma once

#include <string>

#include "datafile/DataFileTexts.h"

// Titles of the data-file object that say where they come from ("Poste[3]",
// "Bilan[14]"...), for tests that check which title an element takes.
inline void fillTitles(DataFileTexts& t) {
    auto fill = [](auto& titles, const std::string& prefix) {
        for (size_t i = 0; i < titles.size(); ++i) titles[i] = prefix + "[" + std::to_string(i) + "]";
    };
    fill(t.LesTitresBilan, "Bilan");
    fill(t.LesTitresCeg, "Ceg");
    fill(t.LesTitresPoste, "Poste");
    fill(t.LesTitresTreso, "Treso");
    fill(t.LesTitresImmo, "Immo");
    fill(t.LesTitresSub, "Sub");
    fill(t.LesTitresTva, "Tva");
    fill(t.LesTitresEmp, "Emp");
}
