#pragma once

#include "common/error_log.h"

namespace tarvel::calc {

// The trace of the last farm calculation whose context asked for one (`traced`): the
// trends, scenarios and factors applied to each item and the prices of the products
// and charges. Each calculation empties it first, so long runs of calculations
// (Monte Carlo draws, sets of farms) keep one calculation's lines only, and those do
// not ask for it. It is kept apart from the shared error log, whose messages a
// calculation must not wipe and which holds only what the user must read.
ErrorLog& calculationTrace();

}  // namespace tarvel::calc
