#include <gtest/gtest.h>

#include <memory>

#include "model/CL_Elt.h"
#include "model/CL_Poste.h"
#include "model/CL_SystemeUnite.h"
#include "model/DataSet.h"
#include "model/result_mode.h"

namespace tarvel::model {
namespace {

// The stored codes are the data file's and the formulas' numbers: they must not move.
TEST(ResultModeCodes, ConvertBothWays) {
    struct Case {
        int code;
        ResultMode mode;
        bool farmLevel;
    };
    for (const Case& c : {Case{1, ResultMode::Total, false}, Case{2, ResultMode::Average, true},
                          Case{3, ResultMode::SetMember, false}, Case{18, ResultMode::SingleFarm, true}}) {
        EXPECT_EQ(resultModeOf(c.code), c.mode) << c.code;
        EXPECT_EQ(resultModeCode(c.mode), c.code) << c.code;
        EXPECT_EQ(isFarmLevel(c.mode), c.farmLevel) << c.code;
    }
}

TEST(ResultModeCodes, UnknownCodesAreASingleFarm) {
    for (int code : {0, -1, 4, 17, 19, 1000}) {
        EXPECT_EQ(resultModeOf(code), ResultMode::SingleFarm) << code;
        EXPECT_EQ(resultModeCode(resultModeOf(code)), 18) << code;
    }
}

TEST(ResultModeCodes, ANewDataSetIsOnASingleFarm) {
    DataSet data;
    EXPECT_EQ(data.ModeResultat, 18);
    data.ModeResultat = 3;
    data.reset();
    EXPECT_EQ(data.ModeResultat, 18);
}

// A value element's unit: the farm's for a single or an average farm, the
// region's for a total or a set.
TEST(ResultModeCodes, ChooseTheUnitOfAValue) {
    programDataSet().reset();
    CL_SystemeUnite euro("kg", "EUR", "kEUR", 1, 1000);
    SysMonnaie = &euro;
    CL_Poste margins(0, "Marges");
    std::unique_ptr<CL_Elt> value(CL_Elt::forResultLine(&margins, "Marge", 1));
    struct Case {
        int code;
        const char* unit;
    };
    for (const Case& c : {Case{1, "kEUR"}, Case{2, "EUR"}, Case{3, "kEUR"}, Case{18, "EUR"}}) {
        ModeResultat = c.code;
        EXPECT_EQ(value->Unite(programDataSet()), c.unit) << c.code;
    }
    programDataSet().reset();
}

}  // namespace
}  // namespace tarvel::model
