// own
#include "export/ui/exportpage.h"
#include "resources/messageids.h"
#include "resources/stringtable.h"
#include "widgets/controlname.h"

// Qt
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

// standard
#include <string>
#include <vector>

namespace {

// Items are added in order, so index i is items[i]; these indices are what fields() reads back and
// what the stored group and order select.
QComboBox* comboBox(int id, const std::vector<std::string>& items, bool editable, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(controlName(id));
    box->setEditable(editable);
    // A typed value is used, not added to the list.
    box->setInsertPolicy(QComboBox::NoInsert);
    for (const std::string& item : items)
        box->addItem(QString::fromStdString(item));
    return box;
}

}  // namespace

// The object name is 133 + index (133, 134, 135 for text, C, Java). Widgets are built only in
// create(), and fields() dereferences m_line and m_group without a check, so create() must run
// first.
CExportPage::CExportPage(int index, const ExportDialogModel& model, QWidget* parent)
    : CDialogPage(parent), m_index(index), m_model(model)
{
    setObjectName(controlName(133 + index));
}

void CExportPage::create()
{
    // The line text is set as edit text, so a stored value missing from the list still shows.
    const ExportPageFields stored = m_model.pageFields(m_index);
    m_line = comboBox(1017, ExportDialogModel::lineItems(), true, this);
    m_line->setEditText(QString::fromStdString(stored.lineText));
    // The group list depends on the page index, so the same stored index can stand for a different
    // entry on the text page and on the source pages.
    m_group = comboBox(1018, ExportDialogModel::groupItems(m_index), false, this);
    m_group->setCurrentIndex(stored.group);

    auto* fields = new QFormLayout;
    fields->addRow(tr("每行字节数:"), m_line);
    // Only the text page creates m_crlf, and only the other pages create m_order and m_name;
    // widgets a page lacks stay null, and fields() skips them.
    if (m_index == ExportPageText) {
        fields->addRow(tr("通过分组:"), m_group);
        m_crlf = new QCheckBox(tr("行尾用 CR LF (Windows 的换行)"), this);
        m_crlf->setObjectName(controlName(1106));
        m_crlf->setChecked(stored.crlf);
        fields->addRow(QString(), m_crlf);
    } else {
        fields->addRow(tr("数据类型:"), m_group);
        m_order = comboBox(1105, ExportDialogModel::orderItems(), false, this);
        m_order->setCurrentIndex(stored.order);
        fields->addRow(tr("字节顺序:"), m_order);
        m_name = new QLineEdit(QString::fromStdString(stored.name), this);
        m_name->setObjectName(controlName(1100));
        fields->addRow(tr("变量名称:"), m_name);
        // Called once before the connection so the byte-order box's enabled state already matches
        // the stored group; after that, every change of group updates it.
        followGroup();
        connect(m_group, &QComboBox::currentIndexChanged, this, &CExportPage::followGroup);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(fields);
    layout->addStretch(1);
}

void CExportPage::followGroup()
{
    if (m_order != nullptr)
        m_order->setEnabled(ExportDialogModel::orderEnabled(m_group->currentIndex()));
}

ExportPageFields CExportPage::fields() const
{
    // Fields whose widget this page lacks keep ExportPageFields' defaults.
    ExportPageFields fields;
    fields.lineText = m_line->currentText().toStdString();
    fields.group = m_group->currentIndex();
    if (m_order != nullptr)
        fields.order = m_order->currentIndex();
    if (m_name != nullptr)
        fields.name = m_name->text().toStdString();
    if (m_crlf != nullptr)
        fields.crlf = m_crlf->isChecked();
    return fields;
}

bool CExportPage::apply()
{
    // Never refuses: the model applies its rules to the current fields, and the page keeps
    // whatever it returns.
    m_options = m_model.applyPage(m_index, fields());
    return true;
}

QString CExportPage::title() const
{
    // Indexed by m_index without a bounds check, so the index must be 0, 1 or 2, in the order
    // text, C, Java.
    static const int kTitles[] = {msg::ExportText, msg::ExportCSource, msg::ExportJavaSource};
    return QString::fromStdString(loadString(kTitles[m_index]));
}
