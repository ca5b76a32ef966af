#pragma once

#include "common/error_log.h"

namespace tarvel::calc {

// The trace of the last farm calculation: the trends, scenarios and factors applied
// to each item. Each calculation empties it first, so long runs of calculations
// (Monte Carlo draws, sets of farms) keep one calculation's lines only. It is kept
// apart from the shared error log, whose messages a calculation must not wipe; the
// user interface shows it on request.
ErrorLog& calculationTrace();

}  // namespace tarvel::calc
