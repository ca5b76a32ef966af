#include "datafile/DataFileTexts.h"

#include <vector>

#include "common/CL_Trad.h"

namespace {

// Title arrays with their names, in loading order.
template <typename F>
void forEachTitleArray(DataFileTexts& t, F f) {
    f("LesTitresBilan", std::span<std::string>(t.LesTitresBilan));
    f("LesTitresCeg", std::span<std::string>(t.LesTitresCeg));
    f("LesTitresPoste", std::span<std::string>(t.LesTitresPoste));
    f("LesTitresTreso", std::span<std::string>(t.LesTitresTreso));
    f("LesTitresImmo", std::span<std::string>(t.LesTitresImmo));
    f("LesTitresSub", std::span<std::string>(t.LesTitresSub));
    f("LesTitresTva", std::span<std::string>(t.LesTitresTva));
    f("LesTitresEmp", std::span<std::string>(t.LesTitresEmp));
}

std::string titleKey(std::string_view array, size_t index) {
    return std::string(array) + "[" + std::to_string(index) + "]";
}

}  // namespace

void DataFileTexts::TexteChaine(CL_Trad& trad) {
#define TARVEL_LOAD(key) key = trad.TrouveTexte(kSection, #key);
    TARVEL_DATA_FILE_NAMES(TARVEL_LOAD)
#undef TARVEL_LOAD
    forEachTitleArray(*this, [&](std::string_view array, std::span<std::string> titles) {
        for (size_t i = 0; i < titles.size(); ++i) titles[i] = trad.TrouveChaine(kSection, titleKey(array, i));
    });
#define TARVEL_LOAD(key) key = trad.TrouveChaine(kSection, #key);
    TARVEL_DATA_FILE_QUESTIONS(TARVEL_LOAD)
    TARVEL_DATA_FILE_REFUSALS(TARVEL_LOAD)
#undef TARVEL_LOAD
#define TARVEL_LOAD(key) key = trad.TrouveTexte(kSection, #key);
    TARVEL_DATA_FILE_HINTS(TARVEL_LOAD)
    TARVEL_DATA_FILE_WARNINGS(TARVEL_LOAD)
    TARVEL_DATA_FILE_CODES(TARVEL_LOAD)
#undef TARVEL_LOAD
}

std::span<const std::string> DataFileTexts::keys() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> k;
#define TARVEL_KEY(key) k.push_back(#key);
        TARVEL_DATA_FILE_NAMES(TARVEL_KEY)
        DataFileTexts shape;
        forEachTitleArray(shape, [&](std::string_view array, std::span<std::string> titles) {
            for (size_t i = 0; i < titles.size(); ++i) k.push_back(titleKey(array, i));
        });
        TARVEL_DATA_FILE_QUESTIONS(TARVEL_KEY)
        TARVEL_DATA_FILE_REFUSALS(TARVEL_KEY)
        TARVEL_DATA_FILE_HINTS(TARVEL_KEY)
        TARVEL_DATA_FILE_WARNINGS(TARVEL_KEY)
        TARVEL_DATA_FILE_CODES(TARVEL_KEY)
#undef TARVEL_KEY
        return k;
    }();
    return all;
}
