// Building the structure editor: its controls, their layout and signals,
// and what it shows when it opens.

// own
#include "structures/ui/structureeditordialog.h"
#include "widgets/dialogunits.h"
#include "widgets/dialogwindow.h"
#include "widgets/controlname.h"

// Qt
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Names the widget after its id through controlName and returns the same pointer, so a control is
// made and named in one expression.
template <typename T>
T* named(T* widget, int id)
{
    widget->setObjectName(controlName(id));
    return widget;
}

// The trees have one headerless column and allow one selected item at a time. The column takes the
// width of its contents and is not stretched, so a long name widens the column and the tree
// scrolls sideways instead of cutting the name short.
QTreeWidget* makeTree(QWidget* parent, int id)
{
    auto* tree = named(new QTreeWidget(parent), id);
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->header()->setStretchLastSection(false);
    tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    return tree;
}

// A label above the control it names.
QVBoxLayout* labelled(QWidget* parent, const QString& text, QWidget* control)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(control);
    auto* column = new QVBoxLayout;
    column->addWidget(label);
    // Stretch 1 gives the control the column's spare height; the label keeps its own height.
    column->addWidget(control, 1);
    return column;
}

}  // namespace

// The model is built first, in the initializer list, from the registry and the edited definition.
// Controls, layout and connections follow in that order, and showOpening comes last, so handlers
// that are already connected can run while it fills the combo boxes.
StructureEditorDialog::StructureEditorDialog(QWidget* parent, TypeRegistry& registry, TypeNode* edited)
    : QDialog(parent, dialogWindowFlags()), m_model(registry, edited)
{
    setObjectName(QStringLiteral("id156"));
    setWindowTitle(tr("结构"));
    buildControls();
    buildLayout();
    connectControls();
    showOpening(edited);
}

void StructureEditorDialog::buildControls()
{
    m_definitions = makeTree(this, 1077);
    m_definitions->setIconSize(QSize(16, 16));
    m_name = named(new QLineEdit(this), 1100);
    m_pack = named(new QComboBox(this), 1093);
    // Each pack entry carries its pack value as item data; definitionFields reads it back, and
    // showPack finds the entry through packChoiceIndex.
    for (int pack : structeditor::packChoices())
        m_pack->addItem(QString::fromStdString(structeditor::packChoiceText(pack)), pack);
    m_kind = named(new QComboBox(this), 1080);

    m_memberName = named(new QLineEdit(this), 1049);
    m_memberType = named(new QComboBox(this), 1027);
    m_memberType->setMaxVisibleItems(20);
    m_array = named(new QCheckBox(tr("排列:"), this), 1095);
    m_dimensionCount = named(new QComboBox(this), 1083);
    // Counts run from 1 to DimensionFields with the count as data, so a count n sits at index n -
    // 1, which memberActivated relies on.
    for (int count = 1; count <= structeditor::DimensionFields; ++count)
        m_dimensionCount->addItem(QString::number(count), count);
    for (int i = 0; i < structeditor::DimensionFields; ++i)
        m_extents[i] = named(new QLineEdit(this), 1003 + i);
    m_addItem = named(new QPushButton(tr("添加项目"), this), 1055);

    m_members = makeTree(this, 1091);
    m_deleteItem = named(new QPushButton(tr("删除"), this), 1089);
    m_moveUp = named(new QPushButton(this), 1087);
    m_moveUp->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    m_moveUp->setToolTip(tr("上移"));
    m_moveDown = named(new QPushButton(this), 1092);
    m_moveDown->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    m_moveDown->setToolTip(tr("下移"));

    // Id 1 and default: Enter in a single-line field of the dialog adds a structure. Close has id
    // 2 and rejects.
    m_addStructure = named(new QPushButton(tr("增加结构"), this), 1);
    m_addStructure->setDefault(true);
    m_saveStructure = named(new QPushButton(tr("保存结构"), this), 1013);
    m_import = named(new QPushButton(tr("导入结构"), this), 1112);
    m_deleteStructure = named(new QPushButton(tr("删除结构"), this), 1096);
    m_close = named(new QPushButton(tr("关闭"), this), 2);
}

void StructureEditorDialog::buildLayout()
{
    const DialogUnits units(font());

    auto* fields = new QGridLayout;
    fields->setColumnStretch(1, 1);
    // Each label names its field as buddy, so the label's mnemonic moves the focus to that field.
    auto addRow = [this, fields](int row, const QString& text, QWidget* field) {
        auto* label = new QLabel(text, this);
        label->setBuddy(field);
        fields->addWidget(label, row, 0);
        fields->addWidget(field, row, 1);
    };
    addRow(0, tr("结构名字:"), m_name);
    addRow(1, tr("结构成员对齐:"), m_pack);
    addRow(2, tr("结构类型:"), m_kind);

    auto* newItem = new QGroupBox(tr("新项目"), this);
    auto* itemFields = new QGridLayout;
    itemFields->setColumnStretch(1, 1);
    auto addItemRow = [this, itemFields](int row, const QString& text, QWidget* field) {
        auto* label = new QLabel(text, this);
        label->setBuddy(field);
        itemFields->addWidget(label, row, 0);
        itemFields->addWidget(field, row, 1);
    };
    addItemRow(0, tr("项目名字:"), m_memberName);
    addItemRow(1, tr("类型:"), m_memberType);
    auto* arrayRow = new QHBoxLayout;
    arrayRow->addWidget(m_array);
    arrayRow->addStretch(1);
    auto* countLabel = new QLabel(tr("尺寸"), this);
    countLabel->setBuddy(m_dimensionCount);
    arrayRow->addWidget(countLabel);
    arrayRow->addWidget(m_dimensionCount);
    auto* extentRow = new QHBoxLayout;
    // A spacing of one dialog unit keeps each bracket next to its field.
    extentRow->setSpacing(units.x(1));
    for (QLineEdit* extent : m_extents) {
        extent->setMinimumWidth(units.x(16));
        // Each extent sits between "[" and "]" labels and takes an equal share of the row's spare
        // width.
        extentRow->addWidget(new QLabel(QStringLiteral("["), this));
        extentRow->addWidget(extent, 1);
        extentRow->addWidget(new QLabel(QStringLiteral("]"), this));
    }
    auto* newItemLayout = new QVBoxLayout(newItem);
    newItemLayout->addLayout(itemFields);
    newItemLayout->addLayout(arrayRow);
    newItemLayout->addLayout(extentRow);
    auto* addItemRowButtons = new QHBoxLayout;
    addItemRowButtons->addStretch(1);
    addItemRowButtons->addWidget(m_addItem);
    newItemLayout->addLayout(addItemRowButtons);

    auto* middle = new QVBoxLayout;
    middle->addLayout(fields);
    middle->addWidget(newItem);
    middle->addStretch(1);

    auto* memberButtons = new QHBoxLayout;
    memberButtons->addWidget(m_deleteItem);
    memberButtons->addStretch(1);
    memberButtons->addWidget(m_moveUp);
    memberButtons->addWidget(m_moveDown);
    auto* right = labelled(this, tr("被添加项目"), m_members);
    right->addLayout(memberButtons);

    auto* columns = new QHBoxLayout;
    // The three columns share the extra width in the ratio 3 : 4 : 4: definitions, fields,
    // members.
    columns->addLayout(labelled(this, tr("被添加结构:"), m_definitions), 3);
    columns->addLayout(middle, 4);
    columns->addLayout(right, 4);

    auto* note = new QLabel(
        tr("当您添加后，删除或修改项目，请单击 ' 保存结构 ' 保存结果."), this);
    note->setWordWrap(true);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {m_addStructure, m_saveStructure, m_import, m_deleteStructure})
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(m_close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addWidget(note);
    layout->addLayout(buttons);
    m_definitions->setMinimumWidth(units.x(70));
    m_members->setMinimumWidth(units.x(100));
    // The trees ask for more room than the form needs; the layout keeps
    // every control at its minimum at least.
    resize(units.size(420, 210).expandedTo(minimumSizeHint()));
}

// QCheckBox::clicked fires only on user action and not on setChecked, so code that sets the array
// box must call updateDimensionFields itself, as showOpening and memberActivated do.
void StructureEditorDialog::connectControls()
{
    connect(m_definitions, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { definitionChosen(current); });
    connect(m_kind, &QComboBox::currentIndexChanged, this, [this] { updatePackEnabled(); });
    connect(m_array, &QCheckBox::clicked, this, [this] { updateDimensionFields(); });
    connect(m_dimensionCount, &QComboBox::currentIndexChanged, this, [this] { updateDimensionFields(); });
    connect(m_addStructure, &QPushButton::clicked, this, &StructureEditorDialog::addStructure);
    connect(m_saveStructure, &QPushButton::clicked, this, &StructureEditorDialog::saveStructure);
    connect(m_addItem, &QPushButton::clicked, this, &StructureEditorDialog::addItem);
    connect(m_deleteItem, &QPushButton::clicked, this, &StructureEditorDialog::deleteItem);
    connect(m_moveUp, &QPushButton::clicked, this, &StructureEditorDialog::moveUp);
    connect(m_moveDown, &QPushButton::clicked, this, &StructureEditorDialog::moveDown);
    connect(m_members, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { memberActivated(item); });
    connect(m_deleteStructure, &QPushButton::clicked, this, &StructureEditorDialog::deleteStructure);
    connect(m_import, &QPushButton::clicked, this, &StructureEditorDialog::importStructures);
    // Close only rejects. Every button has applied its change already, so nothing is undone here.
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
}

void StructureEditorDialog::showOpening(TypeNode* edited)
{
    m_pack->setCurrentIndex(0);
    m_dimensionCount->setCurrentIndex(0);
    m_array->setChecked(false);
    // The box is unchecked at this point, so this disables the count and all the extent fields.
    updateDimensionFields();

    // Kind entries carry the TypeNode kind as data, which showKind looks up with findData. The
    // first entry added makes index 0 current and fires currentIndexChanged.
    m_kind->addItem(QStringLiteral("struct"), int(TypeNode::KindStructure));
    m_kind->addItem(QStringLiteral("union"), int(TypeNode::KindUnion));
    fillTypeList();
    // The first member type is selected, or none when the list is empty.
    m_memberType->setCurrentIndex(m_memberType->count() > 0 ? 0 : -1);

    fillDefinitionTree();
    // With no edited definition the first top-level item is taken. That item is null when there
    // are no user types, and selecting null leaves nothing edited and the member tree empty.
    QTreeWidgetItem* item = edited != nullptr ? definitionItem(edited) : m_definitions->topLevelItem(0);
    selectDefinitionItem(item);
    // showKind leaves the index at -1 when the definition's kind matches neither entry; the kind
    // then falls back to the first entry, struct.
    if (m_kind->currentIndex() < 0)
        m_kind->setCurrentIndex(0);
    updatePackEnabled();
}
