#pragma once

#include <array>
#include <string>
#include <vector>

struct DataSet;

namespace tarvel {
class Dialogs;
}

namespace tarvel::model {

// The titles the dictionary names its totals and result lines by, in the language
// loaded (the data-file object loads them with its texts).
struct DictionaryTitles {
    std::array<std::string, 23> LesTitresBilan;
    std::array<std::string, 24> LesTitresCeg;
    std::array<std::string, 31> LesTitresPoste;
    std::array<std::string, 13> LesTitresTreso;
    std::array<std::string, 4> LesTitresImmo;
    std::array<std::string, 3> LesTitresSub;
    std::array<std::string, 4> LesTitresTva;
    std::array<std::string, 20> LesTitresEmp;

    bool operator==(const DictionaryTitles&) const = default;
};

// The element dictionary of a data set (its V_Elt): every thing whose ten-year values
// can be shown, compared or used in formulas, in a fixed order, made from the
// dictionary's records and the titles. The data set owns it.
class ElementDictionary {
public:
    ElementDictionary() = default;
    ElementDictionary(const ElementDictionary&) = delete;
    ElementDictionary& operator=(const ElementDictionary&) = delete;

    // The titles to name things by; none gives empty titles.
    void useTitles(const DictionaryTitles* titles) { titles_ = titles; }
    // The titles in use, null when none were given.
    const DictionaryTitles* titles() const { return titles_; }

    // V_Elt as the records and titles make it now. Mostly nothing it is made from has
    // changed since: the elements then stay, only their values started afresh. Whatever
    // changed (an item, a name, a category, a language), it is made anew.
    void make(DataSet& data, Dialogs& dialogs);

    // What a calculation asks for: V_Elt as make leaves it. While nothing it is made
    // from was stored or removed since the last make (the data set's versions, the
    // titles), the elements only start their values afresh, without walking the records.
    void prepare(DataSet& data, Dialogs& dialogs);

    // Counts the times the records were walked (make, or prepare after a change).
    unsigned long walks() const { return walks_; }

    // Counts the times make made the elements anew (the former ones deleted): a window
    // that holds elements of the dictionary finds them again after it moves. Never set
    // back: a count seen before cannot come round again.
    unsigned long builds() const { return builds_; }

private:
    // The versions of what the dictionary is made from: the generation, the removals of
    // dictionary records, the stores of the dictionary's records, indicators and
    // calendars, and how many records of each vector it walks (a store that did not
    // announce itself still changes those when it adds).
    struct Key {
        unsigned long generation = 0, removals = 0, records = 0, indicators = 0, calendars = 0, builds = 0;
        std::array<int, 34> counts{};
        bool operator==(const Key&) const = default;
    };
    static Key keyOf(const DataSet& data, unsigned long builds);

    const DictionaryTitles* titles_ = nullptr;
    unsigned long builds_ = 0;
    unsigned long walks_ = 0;
    // After a make: the key it was made with, the titles, and where each element's
    // values start.
    bool ready_ = false;
    Key madeWith_;
    DictionaryTitles titlesMadeWith_;
    std::vector<float*> startingValues_;
};

}  // namespace tarvel::model
