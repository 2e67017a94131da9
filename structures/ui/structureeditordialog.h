#pragma once
// The structure editor (dialog 156, "结构"): the user's structures and
// unions in one tree, the members of the edited one in another, and the
// fields to add definitions and members, rename definitions, set their pack,
// reorder and delete members, delete definitions and import library or
// header files. Every button applies its change to the registry at once;
// the decisions are StructureEditorModel's, this class mirrors them in its
// trees and lists and shows the messages. Each control is named "id<N>"
// after its id. The registry outlives the dialog. UI thread only.

// own
#include "structures/structureeditormodel.h"

// Qt
#include <QDialog>

// standard
#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class StructureEditorDialog : public QDialog {
    Q_OBJECT
public:
    StructureEditorDialog(QWidget* parent, TypeRegistry& registry, TypeNode* edited);

    TypeNode* edited() const { return m_model.edited(); }

private:
    // Building (structureeditordialog.cpp).
    void buildControls();
    void buildLayout();
    void connectControls();
    void showOpening(TypeNode* edited);

    // The lists and trees (structureeditordialog_lists.cpp).
    void fillTypeList();
    void appendTypeEntries(TypeNode* definition);
    void removeTypeEntries(const std::vector<const TypeNode*>& definitions);
    void relabelTypeList();
    void fillDefinitionTree();
    QTreeWidgetItem* definitionItem(const TypeNode* definition) const;
    QTreeWidgetItem* addDefinitionItem(TypeNode* definition, QTreeWidgetItem* parent);
    void selectDefinitionItem(QTreeWidgetItem* item);
    void definitionChosen(QTreeWidgetItem* item);
    void showEdited();
    void showPack(int pack);
    void showKind(int kind);
    void updatePackEnabled();
    void updateDimensionFields();

    // The buttons and notifications (structureeditordialog_actions.cpp).
    void addStructure();
    void saveStructure();
    void addItem();
    void deleteItem();
    void moveUp();
    void moveDown();
    void memberActivated(QTreeWidgetItem* item);
    void deleteStructure();
    void importStructures();
    DefinitionFields definitionFields() const;
    MemberFields memberFields() const;
    void showMessages(const std::vector<EditorMessage>& messages);
    void showAdded(TypeNode* added);
    StructMember* selectedMember(QTreeWidgetItem** item = nullptr) const;

    StructureEditorModel m_model;
    QTreeWidget* m_definitions = nullptr;
    QLineEdit* m_name = nullptr;
    QComboBox* m_pack = nullptr;
    QComboBox* m_kind = nullptr;
    QLineEdit* m_memberName = nullptr;
    QComboBox* m_memberType = nullptr;
    QCheckBox* m_array = nullptr;
    QComboBox* m_dimensionCount = nullptr;
    std::array<QLineEdit*, structeditor::DimensionFields> m_extents{};
    QPushButton* m_addItem = nullptr;
    QTreeWidget* m_members = nullptr;
    QPushButton* m_deleteItem = nullptr;
    QPushButton* m_moveUp = nullptr;
    QPushButton* m_moveDown = nullptr;
    QPushButton* m_addStructure = nullptr;
    QPushButton* m_saveStructure = nullptr;
    QPushButton* m_import = nullptr;
    QPushButton* m_deleteStructure = nullptr;
    QPushButton* m_close = nullptr;
};
