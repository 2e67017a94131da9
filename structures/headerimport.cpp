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

namespace {

// sizeof(T) in a dimension: a definition is resolved and laid out as it
// stands at that point of the import.
bool sizeOfType(TypeRegistry& registry, std::string name, int64_t& size)
{
    for (const char* tag : {"struct ", "union "}) {
        if (name.compare(0, std::char_traits<char>::length(tag), tag) == 0)
            name = name.substr(std::char_traits<char>::length(tag));
    }
    TypeNode* type = registry.findType(name);
    if (type == nullptr)
        return false;
    if (!type->members().empty()) {
        TypeNode* top = type;
        while (top->parent() != nullptr)
            top = top->parent();
        registry.resolveMembers(top);
        type->layout();
    }
    size = type->size();
    return size > 0;
}

// Ends one definition (its nested ones first) at the first member that was
// not understood or whose type is unknown.
void endAtProblem(TypeNode& definition, const detail::HeaderParser& parser, HeaderImportReport& report)
{
    for (const auto& nested : definition.nestedTypes())
        endAtProblem(*nested, parser, report);
    const auto& members = definition.members();
    size_t cutAt = members.size();
    HeaderImportProblem problem;
    bool found = false;
    auto cut = parser.cuts().find(&definition);
    if (cut != parser.cuts().end()) {
        found = true;
        cutAt = cut->second.memberIndex;
        problem = {definition.qualifiedName(), cut->second.line, cut->second.reason, cut->second.text};
    }
    for (size_t i = 0; i < std::min(cutAt, members.size()); ++i) {
        if (members[i]->type() == nullptr) {
            found = true;
            cutAt = i;
            problem = {definition.qualifiedName(), parser.lineOf(members[i].get()), HeaderImportProblem::UnknownType,
                       members[i]->typeName()};
            break;
        }
    }
    if (!found)
        return;
    while (members.size() > cutAt)
        definition.removeMember(members.back().get());
    report.problems.push_back(std::move(problem));
}

}  // namespace

int importHeader(TypeRegistry& registry, const std::string& path, bool reportErrors, StructurePrompts& prompts,
                 HeaderImportReport* report)
{
    const int pack = prompts.askPack();
    std::string text;
    if (!detail::readWholeFile(path, text)) {
        if (reportErrors)
            ShowMessage(msg::CannotOpenStructureFile, MessageError);
        return 0;
    }
    importHeaderText(registry, std::move(text), pack, prompts, report);
    return 1;
}

void importHeaderText(TypeRegistry& registry, std::string text, int pack, StructurePrompts& prompts,
                      HeaderImportReport* report)
{
    text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
    detail::HeaderPreprocessor::blankComments(text);
    detail::HeaderPreprocessor preprocessor;
    preprocessor.runDirectives(text);

    detail::HeaderScan scan;
    scan.packedAttributes = detail::blankAttributes(text);
    detail::HeaderConstants& constants = preprocessor.constants();
    detail::readTypedefs(text, registry);
    detail::readEnums(text, registry, constants);
    constants.setSizeOf([&registry](const std::string& name, int64_t& size) { return sizeOfType(registry, name, size); });
    scan.constants = &constants;
    scan.packChanges = &preprocessor.packChanges();

    const size_t firstNew = registry.userTypes().size();
    detail::HeaderParser parser(registry, prompts, pack, text, scan);
    parser.parseAll();
    if (report == nullptr)
        return;
    const auto& types = registry.userTypes();
    for (size_t i = firstNew; i < types.size(); ++i)
        registry.resolveMembers(types[i].get());
    for (size_t i = firstNew; i < types.size(); ++i)
        endAtProblem(*types[i], parser, *report);
    if (parser.stop().line != 0)
        report->problems.push_back(parser.stop());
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
    }
    if (problem.definition.empty())
        return formatStringId(msg::HeaderProblemAtLine, problem.line, reason);
    return formatStringId(msg::HeaderProblemInDefinition, problem.definition, problem.line, reason);
}
