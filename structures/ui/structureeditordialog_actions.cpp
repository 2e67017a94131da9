// The structure editor's buttons and notifications: each asks the model for
// the change, shows its messages and mirrors the change in the dialog.

// own
#include "settings/showmessage.h"
#include "structures/structmember.h"
#include "structures/cheaderimport.h"
#include "structures/structurefile.h"
#include "structures/structurelabels.h"
#include "structures/typeregistry.h"
#include "structures/ui/headerimportreportbox.h"
#include "structures/ui/structureeditordialog.h"
#include "widgets/filechooser.h"

// Qt
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace {

// The files the structure library reads: its own and C and C++ headers.
const char* const kImportFilter = "All supported files (*.h *.c *.cpp *.dkst *.dkst2)";

// Casts the void pointer stored as item data back to T without a check, so the caller must know
// what the item holds.
template <typename T>
T* pointerOf(const QVariant& data)
{
    return static_cast<T*>(data.value<void*>());
}

}  // namespace

DefinitionFields StructureEditorDialog::definitionFields() const
{
    DefinitionFields fields;
    fields.name = m_name->text().toStdString();
    fields.kind = m_kind->currentData().toInt();
    // With no pack entry current, pack 0 is passed.
    fields.pack = m_pack->currentIndex() >= 0 ? m_pack->currentData().toInt() : 0;
    return fields;
}

MemberFields StructureEditorDialog::memberFields() const
{
    MemberFields fields;
    fields.name = m_memberName->text().toStdString();
    fields.type = pointerOf<TypeNode>(m_memberType->currentData());
    fields.array = m_array->isChecked();
    fields.dimensionCount = m_dimensionCount->currentData().toInt();
    for (int i = 0; i < structeditor::DimensionFields; ++i)
        fields.extents[i] = m_extents[i]->text().toStdString();
    return fields;
}

void StructureEditorDialog::showMessages(const std::vector<EditorMessage>& messages)
{
    for (const EditorMessage& message : messages) {
        // Messages are shown one at a time in the model's order. A nonzero stringId picks a stored
        // string; otherwise the message's own text is shown.
        if (message.stringId != 0)
            ShowMessage(message.stringId, message.kind);
        else
            ShowMessage(message.text, message.kind);
    }
}

// A definition the model created: listed as a member type, placed at the
// end of the top level of the tree, and shown.
void StructureEditorDialog::showAdded(TypeNode* added)
{
    appendTypeEntries(added);
    selectDefinitionItem(addDefinitionItem(added, nullptr));
}

void StructureEditorDialog::addStructure()
{
    // The messages are shown before the tree changes, and a definition is shown only when the
    // model made one.
    const StructureEditorModel::Outcome outcome = m_model.addStructure(definitionFields());
    showMessages(outcome.messages);
    if (outcome.added != nullptr)
        showAdded(outcome.added);
}

void StructureEditorDialog::saveStructure()
{
    const StructureEditorModel::Outcome outcome = m_model.saveStructure(definitionFields());
    showMessages(outcome.messages);
    if (outcome.added != nullptr)
        showAdded(outcome.added);
    TypeNode* edited = m_model.edited();
    // When the model kept the old kind, the kind box goes back to the definition's kind.
    if (outcome.kindKept && edited != nullptr)
        showKind(edited->kind());
    // Names change only on a save: the tree item, the member tree's root, and the type list
    // labels, including the nested definitions'.
    if (!outcome.saved)
        return;
    const QString name = QString::fromStdString(edited->name());
    if (QTreeWidgetItem* item = definitionItem(edited))
        item->setText(0, name);
    if (QTreeWidgetItem* root = m_members->topLevelItem(0))
        root->setText(0, name);
    relabelTypeList();
}

void StructureEditorDialog::addItem()
{
    const StructureEditorModel::Outcome outcome = m_model.addMember(definitionFields(), memberFields());
    showMessages(outcome.messages);
    if (outcome.added != nullptr)
        showAdded(outcome.added);
    // The root is looked up only after showAdded, because showing a new definition rebuilds the
    // member tree.
    QTreeWidgetItem* root = m_members->topLevelItem(0);
    if (outcome.member == nullptr || root == nullptr)
        return;
    auto* item = new QTreeWidgetItem(root);
    item->setText(0, QString::fromStdString(memberRowLabel(*outcome.member)));
    // The new row is appended last under the root and carries the member pointer as data, as
    // showEdited does.
    item->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(outcome.member)));
    root->setExpanded(true);
}

void StructureEditorDialog::deleteItem()
{
    QTreeWidgetItem* item = nullptr;
    StructMember* member = selectedMember(&item);
    // The tree row goes only when the model reports the member removed. The root and an empty
    // selection give a null member.
    if (m_model.removeMember(member))
        delete item;
}

// The previous item goes after the selected one, so the selection stays.
void StructureEditorDialog::moveUp()
{
    QTreeWidgetItem* item = nullptr;
    StructMember* member = selectedMember(&item);
    if (member == nullptr)
        return;
    QTreeWidgetItem* root = item->parent();
    const int index = root->indexOfChild(item);
    // The first row cannot move up. The model is asked only after this test, so the tree and the
    // model move together.
    if (index < 1 || !m_model.moveMemberUp(member))
        return;
    // For rows A, B, C with B selected at index 1: A is taken out, B is then at 0, and A goes in
    // at 1, giving B, A, C. B itself never leaves the tree.
    QTreeWidgetItem* previous = root->takeChild(index - 1);
    root->insertChild(index, previous);
    m_members->setCurrentItem(item);
}

void StructureEditorDialog::moveDown()
{
    QTreeWidgetItem* item = nullptr;
    StructMember* member = selectedMember(&item);
    if (member == nullptr)
        return;
    QTreeWidgetItem* root = item->parent();
    const int index = root->indexOfChild(item);
    if (index + 1 >= root->childCount() || !m_model.moveMemberDown(member))
        return;
    // For A, B, C with B at index 1: B is taken out, leaving A, C, and goes in at 2, giving A, C,
    // B. Taking B out drops the selection, and the next line restores it.
    root->insertChild(index + 1, root->takeChild(index));
    m_members->setCurrentItem(item);
}

// Fills the fields from the definition or a member, to add a changed copy:
// nothing is written back.
void StructureEditorDialog::memberActivated(QTreeWidgetItem* item)
{
    const TypeNode* edited = m_model.edited();
    if (item == nullptr || edited == nullptr)
        return;
    // The root row stands for the definition, so only the definition's name and pack are filled.
    if (item->parent() == nullptr) {
        m_name->setText(QString::fromStdString(edited->name()));
        showPack(edited->pack());
        return;
    }
    const auto* member = pointerOf<StructMember>(item->data(0, Qt::UserRole));
    m_memberName->setText(QString::fromStdString(member->name()));
    // The type is found by its pointer. A type not in the list gives index -1, which leaves no
    // type selected.
    m_memberType->setCurrentIndex(m_memberType->findData(QVariant::fromValue(static_cast<void*>(member->type()))));
    m_array->setChecked(member->arrayFlag() == 1);
    if (member->arrayFlag() == 1) {
        // Only the first dimensionCount fields are filled; the others keep their text but are
        // disabled.
        for (int i = 0; i < member->dimensionCount(); ++i)
            m_extents[i]->setText(QString::number(member->dimension(i)));
        m_dimensionCount->setCurrentIndex(member->dimensionCount() - 1);
    }
    updateDimensionFields();
}

void StructureEditorDialog::deleteStructure()
{
    // Only the definition current in the tree is deleted, and nothing happens when there is none.
    QTreeWidgetItem* item = m_definitions->currentItem();
    if (item == nullptr)
        return;
    auto* definition = pointerOf<TypeNode>(item->data(0, Qt::UserRole));
    // The tree and the member tree let go of the definition before it goes.
    {
        // Blocking keeps currentItemChanged from choosing another definition while the item goes.
        // Deleting the item also deletes the items of its nested definitions.
        const QSignalBlocker blocker(m_definitions);
        delete item;
    }
    m_model.setEdited(nullptr);
    showEdited();
    // The definitions that the model reports deleted leave the member-type list.
    removeTypeEntries(m_model.deleteStructure(definition));
    // Then the first remaining top-level definition is shown, or none.
    selectDefinitionItem(m_definitions->topLevelItem(0));
}

void StructureEditorDialog::importStructures()
{
    const QString path =
        fileChooser().openFileName(this, tr("导入结构"), QString::fromUtf8(kImportFilter));
    // An empty path means the file dialog was cancelled.
    if (path.isEmpty())
        return;
    HeaderImportReport report;
    // Only a result of 1 refreshes the dialog and shows the report. Any other result leaves
    // everything as it was.
    if (importStructureFile(m_model.registry(), path.toStdString(), true, structurePrompts(), &report) != 1)
        return;
    // The type list and the definition tree are rebuilt from the registry, and the member tree is
    // cleared first.
    fillTypeList();
    m_members->clear();
    fillDefinitionTree();
    // The definition shown before stays the edited one, shown again.
    selectDefinitionItem(definitionItem(m_model.edited()));
    // The report comes after the dialog already shows the imported definitions.
    showHeaderImportReport(report);
}
