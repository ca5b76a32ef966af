#pragma once

namespace tarvel::model {

// What the results of a calculation are for.
enum class ResultMode {
    Total,       // the total of a set of farms
    Average,     // the average farm of a set
    SetMember,   // one farm of a set: the caller provides the results record
    SingleFarm,  // one farm on its own
};

// The stored result code (the data set's ModeResultat) is 1 for a total, 2 for
// an average, 3 for a set member and 18 for a single farm; only the two
// conversions below know the numbers.

// The mode of a stored code; any code other than 1, 2 and 3 is a single farm.
constexpr ResultMode resultModeOf(int code) {
    switch (code) {
        case 1: return ResultMode::Total;
        case 2: return ResultMode::Average;
        case 3: return ResultMode::SetMember;
        default: return ResultMode::SingleFarm;
    }
}

// The stored code of a mode.
constexpr int resultModeCode(ResultMode mode) {
    switch (mode) {
        case ResultMode::Total: return 1;
        case ResultMode::Average: return 2;
        case ResultMode::SetMember: return 3;
        case ResultMode::SingleFarm: break;
    }
    return 18;
}

// Whether results in this mode are those of one farm (a single or an average
// farm), shown in farm-level units rather than regional ones.
constexpr bool isFarmLevel(ResultMode mode) { return mode == ResultMode::SingleFarm || mode == ResultMode::Average; }

}  // namespace tarvel::model
