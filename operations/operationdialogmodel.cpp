// own
#include "operations/operationdialogmodel.h"
#include "operations/operationtable.h"
#include "resources/messageids.h"
#include "resources/stringtable.h"
#include "resources/uilanguage.h"

namespace {

// The conversions leave a text alone while it holds nothing but blanks.
bool isBlank(const std::string& text)
{
    return text.find_first_not_of(" \t") == std::string::npos;
}

}  // namespace

OperationDialogModel::OperationDialogModel(const OperationTable& table, int nameId, int descriptionId,
                                           bool selectionExists)
    : m_name(loadString(nameId)),
      m_description(loadString(descriptionId)),
      m_selectionExists(selectionExists),
      m_scope(selectionExists ? Scope::Selection : Scope::WholeFile)
{
    int next = 0;
    for (int index = table.firstOf(nameId); index >= 0; index = next)
        if (const DataOperation* operation = table.nextOf(index, &next))
            m_types.push_back(operation);
    // Every menu entry names an operation of the table; should one not, the
    // dialog still has a type to show rather than none.
    if (m_types.empty())
        m_types.push_back(&table.at(0));
}

std::string OperationDialogModel::caption() const
{
    return std::string(localized("操作", "Operation")) + " - " + m_name;
}

std::vector<std::string> OperationDialogModel::typeNames() const
{
    std::vector<std::string> names;
    names.reserve(m_types.size());
    for (const DataOperation* operation : m_types)
        names.push_back(operation->typeName());
    return names;
}

std::string OperationDialogModel::chooseType(int index, const std::string& text)
{
    if (index < 0 || index >= static_cast<int>(m_types.size()))
        return text;
    m_typeIndex = index;
    if (!byteOrderEnabled())
        m_bigEndian = false;
    const OperandType& operand = selectedOperation().operandType();
    if (!operand.hasOperand() || isBlank(text))
        return text;
    // The value keeps only what the new type holds: 300 becomes 44 as an
    // unsigned byte.
    return operand.normalise(text, m_base == Base::Hex);
}

std::string OperationDialogModel::chooseBase(Base base, const std::string& text)
{
    if (base == m_base)
        return text;
    const bool fromHex = m_base == Base::Hex;
    m_base = base;
    const OperandType& operand = selectedOperation().operandType();
    if (!operand.hasOperand() || isBlank(text))
        return text;
    return operand.convertBase(text, fromHex);
}

std::string OperationDialogModel::confirm(const std::string& text, OperationChoice& choice) const
{
    const DataOperation& operation = selectedOperation();
    const OperandType& operand = operation.operandType();
    choice = OperationChoice{};
    choice.operation = &operation;
    choice.bigEndian = m_bigEndian && byteOrderEnabled();
    choice.selectionOnly = m_scope == Scope::Selection;
    if (!operand.hasOperand())
        return {};
    if (isBlank(text))
        return loadString(msg::EnterValue);
    // The whole text must be a value of the type: a stray letter or a value
    // the type cannot hold would otherwise be applied as something else.
    const bool hex = m_base == Base::Hex;
    if (std::string problem = operand.problem(text, hex); !problem.empty())
        return problem;
    operand.parse(text, hex, choice.operand.data());
    if (operation.refusesOperand(choice.operand.data()))
        return loadString(msg::DivideByZero);
    return {};
}
