// own
#include "settings/ui/displaypage.h"
#include "settings/displaypageform.h"
#include "settings/globalsettings.h"
#include "resources/stringtable.h"
#include "widgets/controlname.h"

// Qt
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

// standard
#include <string>
#include <vector>

namespace {

// A drop-down list of the given items with item index selected (-1: none).
QComboBox* dropDownList(int id, const std::vector<std::string>& items, int selected, QWidget* parent)
{
    auto* list = new QComboBox(parent);
    // Names the list after its control number, the number the header notes beside each member.
    list->setObjectName(controlName(id));
    for (const std::string& item : items)
        list->addItem(QString::fromStdString(item));
    list->setCurrentIndex(selected);
    return list;
}

}  // namespace

CDisplayPage::CDisplayPage(QWidget* parent) : CDialogPage(parent)
{
    // The page takes its resource number as its name.
    setObjectName(QStringLiteral("id162"));
}

void CDisplayPage::create()
{
    // The stored settings are read first, so each list opens at its stored index.
    const DisplayPageForm form = DisplayPageForm::fromSettings(globalSettings());
    m_bytesPerLine = dropDownList(1081, DisplayPageForm::bytesPerLineItems(), form.bytesPerLine, this);
    m_group = dropDownList(1085, DisplayPageForm::groupItems(), form.group, this);
    m_offsetLength = dropDownList(1088, DisplayPageForm::offsetLengthItems(), form.offsetLength, this);
    m_textSet = dropDownList(1090, DisplayPageForm::textSetItems(), form.textSet, this);

    // The two font lists stand in a group frame of their own, without a title.
    auto* fontGroup = new QGroupBox(this);
    // These two lists are children of the frame, and the form layout made on the frame at the next
    // line places them inside it.
    m_bold = dropDownList(1080, DisplayPageForm::boldItems(), form.bold, fontGroup);
    m_fontSize = dropDownList(1082, DisplayPageForm::fontSizeItems(), form.fontSize, fontGroup);
    auto* fontFields = new QFormLayout(fontGroup);
    fontFields->addRow(tr("字体:"), m_bold);
    fontFields->addRow(tr("字体大小:"), m_fontSize);

    m_highlight = new QCheckBox(tr("突出显示修改的字节"), this);
    m_highlight->setObjectName(QStringLiteral("id1117"));
    m_highlight->setChecked(form.highlightModify);

    // Made without a parent; addLayout below adopts it into the page's layout.
    auto* fields = new QFormLayout;
    fields->addRow(tr("每行字节数:"), m_bytesPerLine);
    fields->addRow(tr("字节组:"), m_group);
    fields->addRow(tr("偏移量长度:"), m_offsetLength);
    fields->addRow(tr("文本:"), m_textSet);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(fontGroup);
    layout->addWidget(m_highlight);
    // The stretch keeps the fields at the top when the page is taller than they need.
    layout->addStretch(1);
}

bool CDisplayPage::apply()
{
    // A fresh form gets all seven fields from the controls; create() must have run first, since
    // the members are null until then.
    DisplayPageForm form;
    // currentIndex is -1 when no item is selected, and that -1 goes to the form unchanged.
    form.bytesPerLine = m_bytesPerLine->currentIndex();
    form.group = m_group->currentIndex();
    form.offsetLength = m_offsetLength->currentIndex();
    form.textSet = m_textSet->currentIndex();
    form.bold = m_bold->currentIndex();
    form.fontSize = m_fontSize->currentIndex();
    form.highlightModify = m_highlight->isChecked();
    form.apply(globalSettings());
    // Always true, so this page never holds the dialog open.
    return true;
}

QString CDisplayPage::title() const { return QString::fromStdString(loadString(msg::PageDisplay)); }
