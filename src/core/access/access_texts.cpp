#include "access/access_texts.h"

#include <array>

#include "common/CL_Trad.h"
#include "common/safe_format.h"
#include "common/text.h"

namespace tarvel::access {

std::string accessText(const AccessText& text) { return messageOr(text.section, text.key, text.french); }

std::string fromEngine(const std::string& utf8) {
    auto converted = text::utf8ToCp1252(utf8);
    return converted.ok ? converted.text : text::pathForMessage(utf8);
}

std::string damagedText(const std::string& why) {
    return shell::formatTableText(accessText(texts::kDamaged), {shell::textArg(fromEngine(why))});
}

std::string leftAsIs(const AccessText& whatToDo) {
    return shell::formatTableText(accessText(texts::kLeftAsIs), {shell::textArg(accessText(whatToDo))});
}

std::string notCarriedLines() {
    using namespace texts;
    std::string out;
    for (const AccessText* line : {&kNotCarried, &kNotCarried1, &kNotCarried2, &kNotCarried3, &kNotCarried4,
                                   &kNotCarried5, &kNotCarried6, &kNotCarried7, &kNotCarried9, &kNotCarried8}) {
        if (!out.empty()) out += '\n';
        out += accessText(*line);
    }
    return out;
}

std::span<const AccessText> accessTexts() {
    using namespace texts;
    static const std::array all = {
        kReplaceCaption, kReplaceQuestion, kCannotReplace, kWritten, kRefusedRows, kNotWritten,
        kExportCancelled, kFolderNotWritable, kNotCarried, kNotCarried1, kNotCarried2, kNotCarried3,
        kNotCarried4, kNotCarried5, kNotCarried6, kNotCarried7, kNotCarried9, kNotCarried8,
        kNameDataFileFirst, kNotSqlite, kAccessFile,
        kRefusedBase, kMissingColumn, kWrongType, kDamaged, kDanglingRow, kNullKey, kParentCycle, kHeadIsElement,
        kNotATable, kWrongKey, kRepeatedKey, kNoTables, kMissingTable, kFixedRows, kEmptyLink, kNegativeNumber,
        kForeignIndex, kWrongSize, kLocked, kWalReadOnlyFolder, kWalFiles, kFirstYear, kFirstMonth, kYearsSimulated, kReadFailed, kImportCancelled, kImported,
        kProblems, kNotAValue, kAWhole, kANumber, kAWholeInRange, kAKeyInRange, kANumberInRange, kAYesNo, kAText,
        kColumnNotRead, kUnfinishedWrite, kFileBeside, kLeftAsIs, kFinishTheWrite, kRemoveTheFile, kChangedWhileRead, kRowNumberColumn, kValueNotAllowed,
        kAYearIndex, kANodeCode, kNotAValueAt, kTargetHeld, kCloseItThere, kTargetWalLeft, kTargetNotRegular,
        kTargetPathTooLong, kTooLarge, kNotReadBack, kOldFileBack, kNotARegularFile, kPathTooLong, kCountTooLarge, kCountBelowNumber};
    return all;
}

}  // namespace tarvel::access
