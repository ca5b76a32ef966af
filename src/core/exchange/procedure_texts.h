#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "common/safe_format.h"

// The messages of the procedures' catalogue and runs, by key in their own section
// of the translation tables; the French text stands when no table is loaded.
namespace tarvel::exchange {

inline constexpr const char* kProcedureSection = "Procedure";

struct ProcedureText {
    std::string_view key;
    std::string_view french;
};

// Defined in the .cpp: their French is Windows-1252, whoever includes this.
namespace procedure_text {
extern const ProcedureText kCreatingFile;
extern const ProcedureText kWrongRoot;
extern const ProcedureText kUnreadable;
extern const ProcedureText kMissingAttribute;
extern const ProcedureText kNotConvertible;
extern const ProcedureText kNotWritten;
extern const ProcedureText kNoCatalogue;
extern const ProcedureText kUnknownFamily;
extern const ProcedureText kNoData;
extern const ProcedureText kExchangeNotWritten;
extern const ProcedureText kExchangeIsLink;
extern const ProcedureText kExchangeBecameLink;
extern const ProcedureText kCannotOpen;
extern const ProcedureText kAlreadyOpen;
extern const ProcedureText kExitStatus;
extern const ProcedureText kSignal;
extern const ProcedureText kTimeLimit;
extern const ProcedureText kCancelled;
extern const ProcedureText kReadIncomplete;
extern const ProcedureText kLineMissing;
extern const ProcedureText kFieldsMissing;
extern const ProcedureText kNotNumber;
extern const ProcedureText kValueRefused;
extern const ProcedureText kFarmGone;
}  // namespace procedure_text

// Every text of the section, for the check of the tables.
std::span<const ProcedureText> procedureTexts();

// The text of the loaded tables, or its French.
std::string procedureText(const ProcedureText& t);
// The same with its placeholders filled.
std::string procedureText(const ProcedureText& t, std::initializer_list<shell::FormatArg> args);

}  // namespace tarvel::exchange
