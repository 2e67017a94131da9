// own
#include "structures/headerimport.h"
#include "structures/headerdeclarations.h"
#include "structures/headerparser.h"
#include "structures/headerpreprocessor.h"
#include "structures/structmember.h"
#include "structures/structurefile.h"
#include "structures/typeregistry.h"
#include "settings/showmessage.h"
#include "resources/messageids.h"
#include "resources/stringtable.h"

// standard
#include <algorithm>
#include <climits>

namespace {

// sizeof(T) in a dimension: a definition is resolved and laid out as it
// stands at that point of the import.
bool sizeOfType(TypeRegistry& registry, std::string name, int64_t& size)
{
    // A leading "struct " or "union " is stripped so that sizeof(struct X) finds X under the name
    // it was registered by.
    for (const char* tag : {"struct ", "union "}) {
        if (name.compare(0, std::char_traits<char>::length(tag), tag) == 0)
            name = name.substr(std::char_traits<char>::length(tag));
    }
    TypeNode* type = registry.findType(name);
    if (type == nullptr)
        return false;
    // A type with members is resolved from its outermost enclosing definition, found by walking
    // parent(), and then laid out. Its size therefore reflects only what the import has read up to
    // this dimension.
    if (!type->members().empty()) {
        TypeNode* top = type;
        while (top->parent() != nullptr)
            top = top->parent();
        registry.resolveMembers(top);
        type->layout();
    }
    size = type->size();
    // A size of 0 counts as failure, so a type that is empty or not yet laid out never turns a
    // dimension into zero.
    return size > 0;
}

// Ends one definition (its nested ones first) at the first member that was
// not understood or whose type is unknown.
void endAtProblem(TypeNode& definition, const detail::HeaderParser& parser, HeaderImportReport& report)
{
    // Nested definitions are cut first, recursively, so each one gets its own problem entry.
    for (const auto& nested : definition.nestedTypes())
        endAtProblem(*nested, parser, report);
    const auto& members = definition.members();
    size_t cutAt = members.size();
    HeaderImportProblem problem;
    bool found = false;
    // A cut that the parser recorded (a member it could not read) sets the first bound. The loop
    // below can only move the bound earlier, and it checks only the members before it.
    auto cut = parser.cuts().find(&definition);
    if (cut != parser.cuts().end()) {
        found = true;
        cutAt = cut->second.memberIndex;
        problem = {definition.qualifiedName(), cut->second.line, cut->second.reason, cut->second.text};
    }
    // Example: with members a, b and c where b's type is unresolved, cutAt becomes 1. Then b and c
    // are removed, and one UnknownType problem carries b's type name.
    for (size_t i = 0; i < std::min(cutAt, members.size()); ++i) {
        const StructMember& member = *members[i];
        if (member.type() == nullptr) {
            found = true;
            cutAt = i;
            problem = {definition.qualifiedName(), parser.lineOf(&member), HeaderImportProblem::UnknownType,
                       member.typeName()};
            break;
        }
        // Sizes are ints: an array whose bytes pass that would be laid out
        // at a size it does not have.
        if (member.arrayFlag() == 1 && int64_t{member.elementCount()} * member.type()->size() > INT_MAX) {
            found = true;
            cutAt = i;
            // The problem text rebuilds the declaration from the name and the dimensions, for
            // example "buf[3][4]".
            std::string dimensions;
            for (int d = 0; d < member.dimensionCount(); ++d)
                dimensions += "[" + std::to_string(member.dimension(d)) + "]";
            problem = {definition.qualifiedName(), parser.lineOf(&member), HeaderImportProblem::DimensionOutOfRange,
                       member.name() + dimensions};
            break;
        }
    }
    if (!found)
        return;
    // Members refers to the definition's own list, so each removal from the back shrinks it until
    // only the members before cutAt remain.
    while (members.size() > cutAt)
        definition.removeMember(members.back().get());
    report.problems.push_back(std::move(problem));
}

}  // namespace

int importHeader(TypeRegistry& registry, const std::string& path, bool reportErrors, StructurePrompts& prompts,
                 HeaderImportReport* report)
{
    // The pack is asked before the file is opened, so the question comes even when opening fails.
    const int pack = prompts.askPack();
    std::string text;
    if (!detail::readWholeFile(path, text)) {
        if (reportErrors)
            ShowMessage(msg::CannotOpenStructureFile, MessageError);
        return 0;
    }
    // Any text, even an empty file, counts as read: 1 is returned whatever the import found.
    importHeaderText(registry, std::move(text), pack, prompts, report);
    return 1;
}

void importHeaderText(TypeRegistry& registry, std::string text, int pack, StructurePrompts& prompts,
                      HeaderImportReport* report)
{
    // A byte-order mark says UTF-8, which the import reads anyway; blanked,
    // it keeps every offset and line where it was.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        text.replace(0, 3, "   ");
    // The text ends at its first zero byte; the user hears where.
    HeaderImportProblem zeroByte;
    if (const size_t zero = text.find('\0'); zero != std::string::npos) {
        zeroByte.line = static_cast<int>(std::min<int64_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(zero), '\n') + 1, INT_MAX));
        zeroByte.reason = HeaderImportProblem::ZeroByte;
        zeroByte.offset = static_cast<int64_t>(zero);
        text.resize(zero);
    }
    // Comments are blanked before the directives run, so a directive inside a comment is not acted
    // on. Attributes are blanked before typedefs, enums and definitions are read, and their packed
    // positions go to the parser.
    detail::HeaderPreprocessor::blankComments(text);
    detail::HeaderPreprocessor preprocessor;
    preprocessor.runDirectives(text);

    detail::HeaderScan scan;
    scan.packedAttributes = detail::blankAttributes(text);
    detail::HeaderConstants& constants = preprocessor.constants();
    detail::readTypedefs(text, registry);
    std::vector<HeaderImportProblem> enumProblems;
    // Enum problems are collected only when there is a report; they join it after the definitions'
    // own problems.
    detail::readEnums(text, registry, constants, report != nullptr ? &enumProblems : nullptr);
    // The sizeof callback is installed only after typedefs and enums are read. The parser's
    // dimensions then size a type as laid out at that point of the import.
    constants.setSizeOf([&registry](const std::string& name, int64_t& size) { return sizeOfType(registry, name, size); });
    scan.constants = &constants;
    scan.packChanges = &preprocessor.packChanges();

    // Types from firstNew on are the ones this import added. Only those are resolved and cut;
    // types already in the registry are left alone.
    const size_t firstNew = registry.userTypes().size();
    detail::HeaderParser parser(registry, prompts, pack, text, scan);
    parser.parseAll();
    // Without a report the definitions stay as scanned: nothing is resolved and nothing is cut.
    if (report == nullptr)
        return;
    const auto& types = registry.userTypes();
    // Every new type is resolved before any is cut, so a member whose type is defined later in the
    // same header is not reported as unknown.
    for (size_t i = firstNew; i < types.size(); ++i)
        registry.resolveMembers(types[i].get());
    for (size_t i = firstNew; i < types.size(); ++i)
        endAtProblem(*types[i], parser, *report);
    // The report's order is: definition cuts, then enum problems, then nesting depth, then the
    // early stop, then the zero byte.
    report->problems.insert(report->problems.end(), enumProblems.begin(), enumProblems.end());
    if (parser.tooDeep().line != 0)
        report->problems.push_back(parser.tooDeep());
    if (parser.stop().line != 0)
        report->problems.push_back(parser.stop());
    if (zeroByte.line != 0)
        report->problems.push_back(zeroByte);
}

// Only reasons after which nothing more of the file was read return true. A problem that cuts a
// single definition leaves the rest of the import read.
bool stopsReading(HeaderImportProblem::Reason reason)
{
    switch (reason) {
    case HeaderImportProblem::NotADefinition:
    case HeaderImportProblem::Unterminated:
    case HeaderImportProblem::ZeroByte:
    case HeaderImportProblem::DamagedRecordHeader:
    case HeaderImportProblem::DamagedRecordLength:
    case HeaderImportProblem::DamagedRecordContent:
        return true;
    default:
        return false;
    }
}

bool HeaderImportReport::stoppedEarly() const
{
    return std::any_of(problems.begin(), problems.end(),
                       [](const HeaderImportProblem& problem) { return stopsReading(problem.reason); });
}

std::string describeHeaderProblem(const HeaderImportProblem& problem)
{
    std::string reason;
    switch (problem.reason) {
    case HeaderImportProblem::UnknownType:
        reason = formatStringId(msg::HeaderUnknownType, problem.text);
        break;
    case HeaderImportProblem::UnknownDimension:
        reason = formatStringId(msg::HeaderUnknownDimension, problem.text);
        break;
    case HeaderImportProblem::UnreadableDeclaration:
        reason = formatStringId(msg::HeaderUnreadableDeclaration, problem.text);
        break;
    case HeaderImportProblem::NotADefinition:
        reason = formatStringId(msg::HeaderNotADefinition, problem.text);
        break;
    // The C front end's findings are whole lines of their own.
    case HeaderImportProblem::CompilerDiagnostic:
        return formatStringId(msg::HeaderCompilerDiagnostic, problem.definition, problem.line, problem.text);
    case HeaderImportProblem::MoreDiagnostics:
        return formatStringId(msg::HeaderMoreDiagnostics, problem.line);
    case HeaderImportProblem::CompilerRejected:
        return loadString(msg::HeaderCompilerRejected);
    case HeaderImportProblem::CompilerKeptPartial:
        return formatStringId(msg::HeaderCompilerKeptPartial, problem.line);
    case HeaderImportProblem::ScannerFallback:
        return loadString(msg::HeaderScannerFallback);
    case HeaderImportProblem::ValueOverflow:
        reason = formatStringId(msg::HeaderValueOverflow, problem.text);
        break;
    case HeaderImportProblem::DimensionOutOfRange:
        reason = formatStringId(msg::HeaderDimensionOutOfRange, problem.text);
        break;
    case HeaderImportProblem::Unterminated:
        reason = loadString(msg::HeaderUnterminated);
        break;
    case HeaderImportProblem::ZeroByte:
        reason = formatStringId(msg::HeaderZeroByte, problem.offset);
        break;
    case HeaderImportProblem::NestedTooDeep:
        reason = formatStringId(msg::HeaderNestedTooDeep, static_cast<int>(problem.number));
        break;
    case HeaderImportProblem::DamagedRecordHeader:
        reason = loadString(msg::LibraryRecordHeaderCut);
        break;
    case HeaderImportProblem::DamagedRecordLength:
        reason = formatStringId(msg::LibraryRecordLength, problem.number);
        break;
    case HeaderImportProblem::DamagedRecordContent:
        reason = loadString(msg::LibraryRecordContent);
        break;
    }
    if (problem.line == 0 && problem.offset >= 0)
        return formatStringId(msg::ProblemAtFileOffset, problem.offset, reason);
    if (problem.definition.empty())
        return formatStringId(msg::HeaderProblemAtLine, problem.line, reason);
    return formatStringId(msg::HeaderProblemInDefinition, problem.definition, problem.line, reason);
}
