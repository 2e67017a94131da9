// own
#include "structures/ui/headerimportreportbox.h"
#include "structures/headerimportreport.h"
#include "settings/showmessage.h"
#include "resources/messageids.h"
#include "resources/stringtable.h"

namespace {

// A header full of what the scanner cannot read must not give a box taller
// than the screen; the count of the lines left out is shown instead.
constexpr size_t MaxLines = 20;

}  // namespace

void showHeaderImportReport(const HeaderImportReport& report)
{
    if (report.problems.empty())
        return;
    // A damaged library has problems at file offsets, a header at lines.
    const HeaderImportProblem& first = report.problems.front();
    const bool library = first.line == 0 && first.offset >= 0 && first.reason != HeaderImportProblem::ZeroByte;
    std::string text = loadString(library ? msg::LibraryDamagedIntro : msg::HeaderImportReportIntro);
    for (size_t i = 0; i < report.problems.size() && i < MaxLines; ++i)
        text += "\n" + describeHeaderProblem(report.problems[i]);
    if (report.problems.size() > MaxLines)
        text += "\n" + formatStringId(msg::HeaderProblemsLeftOut, static_cast<int>(report.problems.size() - MaxLines));
    if (!report.keptCopy.empty())
        text += "\n\n" + formatStringId(msg::DamagedLibraryKept, report.keptCopy);
    ShowMessage(text, MessageWarning, MsgOk | MsgIconWarning);
}
