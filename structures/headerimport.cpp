// own
#include "structures/headerimport.h"
#include "structures/headerparser.h"
#include "structures/headerpreprocessor.h"
#include "structures/structurefile.h"
#include "structures/typeregistry.h"
#include "settings/showmessage.h"
#include "resources/messageids.h"

int importHeader(TypeRegistry& registry, const std::string& path, bool reportErrors, StructurePrompts& prompts)
{
    const int pack = prompts.askPack();
    std::string text;
    if (!detail::readWholeFile(path, text)) {
        if (reportErrors)
            ShowMessage(msg::CannotOpenStructureFile, MessageError);
        return 0;
    }
    importHeaderText(registry, std::move(text), pack, prompts);
    return 1;
}

void importHeaderText(TypeRegistry& registry, std::string text, int pack, StructurePrompts& prompts)
{
    text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
    detail::HeaderPreprocessor::blankComments(text);
    detail::HeaderPreprocessor preprocessor;
    preprocessor.runDirectives(text);
    detail::HeaderParser parser(registry, prompts, pack, text);
    parser.parseAll();
}
