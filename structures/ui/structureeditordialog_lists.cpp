// The structure editor's lists and trees: the member-type list, the
// definition tree, the member tree of the edited definition, and the fields
// that follow the edited definition and the array box.

// own
#include "structures/structmember.h"
#include "structures/structurelabels.h"
#include "structures/typeregistry.h"
#include "structures/ui/structureeditordialog.h"

// Qt
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeWidget>

// standard
#include <algorithm>
#include <type_traits>

namespace {

// Item data of the trees and the member-type list: the definition or member.
template <typename T>
QVariant pointerData(T* pointer)
{
    return QVariant::fromValue(static_cast<void*>(const_cast<std::remove_const_t<T>*>(pointer)));
}

template <typename T>
T* pointerOf(const QVariant& data)
{
    return static_cast<T*>(data.value<void*>());
}

}  // namespace

void StructureEditorDialog::fillTypeList()
{
    const QSignalBlocker blocker(m_memberType);
    m_memberType->clear();
    for (const structeditor::TypeChoice& choice : structeditor::memberTypeChoices(m_model.registry()))
        m_memberType->addItem(QString::fromStdString(choice.label), pointerData(choice.type));
}

void StructureEditorDialog::appendTypeEntries(TypeNode* definition)
{
    for (const structeditor::TypeChoice& choice : structeditor::definitionChoices(definition))
        m_memberType->addItem(QString::fromStdString(choice.label), pointerData(choice.type));
}

void StructureEditorDialog::removeTypeEntries(const std::vector<const TypeNode*>& definitions)
{
    for (int i = m_memberType->count() - 1; i >= 0; --i) {
        const TypeNode* type = pointerOf<TypeNode>(m_memberType->itemData(i));
        if (std::find(definitions.begin(), definitions.end(), type) != definitions.end())
            m_memberType->removeItem(i);
    }
}

// A renamed definition is listed by its new name, and so are its nested
// definitions, whose qualified names begin with it.
void StructureEditorDialog::relabelTypeList()
{
    const int builtins = int(m_model.registry().builtinTypes().size());
    for (int i = builtins; i < m_memberType->count(); ++i) {
        const TypeNode* type = pointerOf<TypeNode>(m_memberType->itemData(i));
        m_memberType->setItemText(i, QString::fromStdString(type->qualifiedName()));
    }
}

void StructureEditorDialog::fillDefinitionTree()
{
    const QSignalBlocker blocker(m_definitions);
    m_definitions->clear();
    for (const auto& definition : m_model.registry().userTypes())
        addDefinitionItem(definition.get(), nullptr);
    m_definitions->expandAll();
}

QTreeWidgetItem* StructureEditorDialog::addDefinitionItem(TypeNode* definition, QTreeWidgetItem* parent)
{
    const QIcon icon = style()->standardIcon(QStyle::SP_FileDialogDetailedView);
    auto* item = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_definitions);
    item->setText(0, QString::fromStdString(definition->name()));
    item->setIcon(0, icon);
    item->setData(0, Qt::UserRole, pointerData(definition));
    for (const auto& nested : definition->nestedTypes())
        addDefinitionItem(nested.get(), item);
    return item;
}

QTreeWidgetItem* StructureEditorDialog::definitionItem(const TypeNode* definition) const
{
    for (QTreeWidgetItemIterator it(m_definitions); *it != nullptr; ++it) {
        if (pointerOf<TypeNode>((*it)->data(0, Qt::UserRole)) == definition)
            return *it;
    }
    return nullptr;
}

// The tree's selection makes the edited definition; setting it here shows
// the definition even when the item was current already.
void StructureEditorDialog::selectDefinitionItem(QTreeWidgetItem* item)
{
    {
        const QSignalBlocker blocker(m_definitions);
        m_definitions->setCurrentItem(item);
    }
    definitionChosen(item);
}

void StructureEditorDialog::definitionChosen(QTreeWidgetItem* item)
{
    m_model.setEdited(item != nullptr ? pointerOf<TypeNode>(item->data(0, Qt::UserRole)) : nullptr);
    showEdited();
}

void StructureEditorDialog::showEdited()
{
    // The member items refer to the members: they go with the definition
    // shown, also when none is shown any more.
    m_members->clear();
    const TypeNode* edited = m_model.edited();
    if (edited == nullptr)
        return;

    auto* root = new QTreeWidgetItem(m_members);
    root->setText(0, QString::fromStdString(edited->name()));
    root->setData(0, Qt::UserRole, pointerData(edited));
    for (const auto& member : edited->members()) {
        auto* item = new QTreeWidgetItem(root);
        item->setText(0, QString::fromStdString(memberRowLabel(*member)));
        item->setData(0, Qt::UserRole, pointerData(member.get()));
    }
    if (root->childCount() > 0)
        m_members->setCurrentItem(root->child(0));
    root->setExpanded(true);

    m_name->setText(QString::fromStdString(edited->name()));
    showPack(edited->pack());
    showKind(edited->kind());
}

void StructureEditorDialog::showPack(int pack) { m_pack->setCurrentIndex(structeditor::packChoiceIndex(pack)); }

void StructureEditorDialog::showKind(int kind)
{
    m_kind->setCurrentIndex(m_kind->findData(kind));
    updatePackEnabled();
}

// Unions place every member at 0: a pack means nothing to them.
void StructureEditorDialog::updatePackEnabled()
{
    m_pack->setEnabled(m_kind->currentData().toInt() == TypeNode::KindStructure);
}

void StructureEditorDialog::updateDimensionFields()
{
    const bool array = m_array->isChecked();
    const int count = m_dimensionCount->currentData().toInt();
    m_dimensionCount->setEnabled(array);
    for (int i = 0; i < structeditor::DimensionFields; ++i)
        m_extents[i]->setEnabled(array && i < count);
}

StructMember* StructureEditorDialog::selectedMember(QTreeWidgetItem** item) const
{
    QTreeWidgetItem* current = m_members->currentItem();
    if (item != nullptr)
        *item = current;
    // The root stands for the definition itself.
    if (current == nullptr || current->parent() == nullptr)
        return nullptr;
    return pointerOf<StructMember>(current->data(0, Qt::UserRole));
}
