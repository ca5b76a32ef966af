#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "common/error_log.h"
#include "common/numbers.h"

namespace tarvel::farm::test {

// Amounts are float32 as stored: compare with a tolerance that grows with the amount.
inline double tolerance(double amount) { return std::max(0.01, 3e-6 * std::fabs(amount)); }

#define EXPECT_AMOUNT(actual, expected, scale) \
    EXPECT_NEAR((actual), (expected), ::tarvel::farm::test::tolerance(scale))

// The standard annuity formula, worked in double.
inline double pmt(double amount, double rate, int periods) {
    if (rate == 0) return amount / periods;
    return amount * rate / (1 - std::pow(1 + rate, -periods));
}

// Balance after k constant payments a.
inline double balanceAfter(double amount, double rate, double payment, int k) {
    if (rate == 0) return amount - payment * k;
    const double growth = std::pow(1 + rate, k);
    return amount * growth - payment * (growth - 1) / rate;
}

// Accounting year of calendar date (year, month; month may pass 12), written out apart from
// the code under test.
inline int accountingYear(int An0, int openingMonth, int year, int month) {
    int months = (year - An0) * 12 + month - openingMonth;
    return months >= 0 ? months / 12 : -((-months + 11) / 12);
}

// Every test starts from an empty shared log.
class ScheduleTest : public ::testing::Test {
protected:
    void SetUp() override { errorLog().clear(); }
    void TearDown() override { errorLog().clear(); }
};

}  // namespace tarvel::farm::test
