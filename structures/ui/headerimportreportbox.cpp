// own
#include "structures/ui/headerimportreportbox.h"
#include "structures/headerimportreport.h"
#include "settings/showmessage.h"
#include "resources/messageids.h"
#include "resources/stringtable.h"

// standard
#include <algorithm>

namespace {

// A header full of what the scanner cannot read must not give a box taller
// than the screen; the count of the lines left out is shown instead.
constexpr size_t MaxLines = 20;

}  // namespace

void showHeaderImportReport(const HeaderImportReport& report)
{
    if (report.problems.empty())
        return;
    // The compiler's findings come already limited, each a line of its own
    // with its file, and end with what became of the import. A damaged
    // library has problems at file offsets, a header at lines.
    const bool compiler = std::any_of(report.problems.begin(), report.problems.end(), [](const auto& problem) {
        return problem.reason >= HeaderImportProblem::CompilerDiagnostic;
    });
    const HeaderImportProblem& first = report.problems.front();
    const bool library = first.line == 0 && first.offset >= 0 && first.reason != HeaderImportProblem::ZeroByte;
    std::string text =
        compiler ? std::string() : loadString(library ? msg::LibraryDamagedIntro : msg::HeaderImportReportIntro);
    const size_t limit = compiler ? report.problems.size() : MaxLines;
    for (size_t i = 0; i < report.problems.size() && i < limit; ++i)
        text += (text.empty() ? "" : "\n") + describeHeaderProblem(report.problems[i]);
    if (report.problems.size() > limit)
        text += "\n" + formatStringId(msg::HeaderProblemsLeftOut, static_cast<int>(report.problems.size() - MaxLines));
    if (!report.keptCopy.empty())
        text += "\n\n" + formatStringId(msg::DamagedLibraryKept, report.keptCopy);
    ShowMessage(text, MessageWarning, MsgOk | MsgIconWarning);
}
