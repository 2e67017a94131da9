#pragma once
// OperationDialogModel: what the operation dialog knows and decides, apart
// from its widgets. It is made for one operation of the Operations menu
// (name id, description id) and knows whether the document has a selection.
// It lists the element types the table offers for the operation, says which
// controls are enabled, rewrites the operand text when the type or the base
// changes, and checks the confirmed text, handing back the chosen operation,
// the operand bytes, the byte order and the scope.
//
// The dialog remembers nothing between uses: every opening starts in
// decimal, little-endian, with the first type. UI thread only; cheap.

// own
#include "operations/dataoperation.h"

// standard
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class OperationTable;

// What a confirmed dialog hands to its command.
struct OperationChoice {
    const DataOperation* operation = nullptr;
    std::array<uint8_t, OperandType::kOperandBytes> operand{};
    bool bigEndian = false;
    bool selectionOnly = false;
};

class OperationDialogModel {
public:
    enum class Base { Decimal = 0, Hex = 1 };
    enum class Scope { Selection = 0, WholeFile = 1 };

    OperationDialogModel(const OperationTable& table, int nameId, int descriptionId, bool selectionExists);

    // "操作 - <name>" and the operation's description.
    std::string caption() const;
    const std::string& description() const { return m_description; }

    // The element types offered, in table order.
    std::vector<std::string> typeNames() const;
    int typeIndex() const { return m_typeIndex; }
    const DataOperation& selectedOperation() const { return *m_types[static_cast<size_t>(m_typeIndex)]; }
    // Chooses another type; returns the operand text rewritten for it (the
    // text itself when it is blank or the type takes no operand). A 1-byte
    // type resets the byte order to little-endian.
    std::string chooseType(int index, const std::string& text);

    bool byteOrderEnabled() const { return selectedOperation().width() > 1; }
    bool operandEnabled() const { return selectedOperation().operandType().hasOperand(); }
    bool bigEndian() const { return m_bigEndian; }
    void setBigEndian(bool bigEndian) { m_bigEndian = bigEndian && byteOrderEnabled(); }

    Base base() const { return m_base; }
    // Switches the base; returns the text written in the new base (the text
    // itself when the base does not change or the text is blank).
    std::string chooseBase(Base base, const std::string& text);

    bool selectionEnabled() const { return m_selectionExists; }
    Scope scope() const { return m_scope; }
    void setScope(Scope scope) { m_scope = m_selectionExists ? scope : Scope::WholeFile; }

    // Checks the operand text and fills choice. Returns an empty text when
    // the dialog may close, else the message to show (the dialog stays
    // open): no value, a text that is not wholly a value of the type, or an
    // operand the operation refuses (integer divide or mod by 0).
    std::string confirm(const std::string& text, OperationChoice& choice) const;

private:
    std::vector<const DataOperation*> m_types;
    std::string m_name;
    std::string m_description;
    int m_typeIndex = 0;
    bool m_bigEndian = false;
    Base m_base = Base::Decimal;
    bool m_selectionExists;
    Scope m_scope;
};
