// own
#include "search/ui/findbasedialog.h"
#include "widgets/dialogwindow.h"
#include "settings/profilefile.h"
#include "settings/profilesections.h"
#include "settings/showmessage.h"
#include "search/patternbuilder.h"
#include "widgets/dialogunits.h"
#include "search/ui/hexinputvalidator.h"
#include "search/ui/historycombo.h"
#include "search/ui/replacefields.h"
#include "search/ui/textoptionspage.h"
#include "search/ui/valueoptionspage.h"
#include "resources/messageids.h"
#include "widgets/controlname.h"

// Qt
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const char kFindTypeKey[] = "FindType";
const char kDirectionKey[] = "Direction";

// Options pages measure 199 x 87 units and sit in their group inset by 3
// pixels at the sides and the bottom and 15 at the top (room for the title).
constexpr int kPageWidthUnits = 199;
constexpr int kPageHeightUnits = 87;


QPushButton* pushButton(const QString& text, int id, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(controlName(id));
    return button;
}

}  // namespace

FindDialogForm CFindBaseDialog::findForm()
{
    FindDialogForm form;
    form.resourceId = 142;
    form.caption = tr("查找");
    form.confirmText = tr("查找");
    form.allText = tr("全部查找");
    form.units = QSize(344, 165);
    return form;
}

FindDialogForm CFindBaseDialog::replaceForm()
{
    FindDialogForm form;
    form.resourceId = 147;
    form.caption = tr("替换");
    form.confirmText = tr("替换");
    form.allText = tr("全部替换");
    form.units = QSize(344, 224);
    form.replace = true;
    return form;
}

CFindBaseDialog::CFindBaseDialog(QWidget* parent, CProfileFile* profile, const FindDialogForm& form)
    : QDialog(parent, dialogWindowFlags()), m_profile(profile), m_form(form)
{
    setObjectName(controlName(form.resourceId));
    setWindowTitle(form.caption);
    // The order matters: buildLayout places the controls that buildControls made, and restore
    // needs the combos and pages to exist before it selects the type and loads the histories.
    buildControls();
    buildLayout();
    restore();
    // Typing right after the dialog opens goes into the find-what box and
    // replaces the remembered text.
    m_findWhat->setFocus(Qt::OtherFocusReason);
    m_findWhat->lineEdit()->selectAll();
}

void CFindBaseDialog::buildControls()
{
    m_findType = new QComboBox(this);
    m_findType->setObjectName(controlName(1027));
    // The combo indices equal the find type values, which restore, updatePreview and confirm rely
    // on when they pass an index as a type.
    for (int type = 0; type < FindTypeCount; ++type)
        m_findType->addItem(QString::fromUtf8(findTypeName(type)));
    // The history is kept in SEC_DLGFINDBASE_CFG under keys that begin with "What_".
    m_findWhat = new HistoryCombo(profile::SEC_DLGFINDBASE_CFG, "What_", this);
    m_findWhat->setObjectName(controlName(1028));
    // The validator is made once and sits on the find-what box only while the type is hexadecimal;
    // showPageOfType puts it on and takes it off.
    m_hexInput = new HexInputValidator(m_findWhat->lineEdit());
    m_preview = new QLineEdit(this);
    m_preview->setObjectName(controlName(1102));
    m_preview->setReadOnly(true);
    // m_replace stays null in the plain find dialog, and every later use checks for that.
    if (m_form.replace)
        m_replace = new ReplaceFields(this);

    m_optionsGroup = new QGroupBox(tr(" 选项 "), this);
    m_optionsGroup->setObjectName(controlName(1040));
    m_pages = new QStackedWidget(m_optionsGroup);
    m_hexPage = new FindOptionsPage(m_pages);
    m_textPage = new TextOptionsPage(m_profile, m_pages);
    m_valuePage = new ValueOptionsPage(m_profile, m_pages);
    for (FindOptionsPage* page : {m_hexPage, m_textPage, m_valuePage}) {
        m_pages->addWidget(page);
        connect(page, &FindOptionsPage::changed, this, [this, page] {
            // Changes from a page that is not on show are ignored, so a hidden page's options
            // never reach the request.
            if (page == currentPage()) {
                takePageReport();
                updatePreview();
            }
        });
    }

    m_directionGroup = new QGroupBox(tr(" 方向 "), this);
    m_up = new QRadioButton(tr("向上"), m_directionGroup);
    m_up->setObjectName(controlName(1030));
    m_down = new QRadioButton(tr("向下"), m_directionGroup);
    m_down->setObjectName(controlName(1031));
    auto* directions = new QButtonGroup(this);
    directions->addButton(m_up);
    directions->addButton(m_down);

    m_confirm = pushButton(m_form.confirmText, 1, this);
    m_confirm->setDefault(true);
    m_all = pushButton(m_form.allText, 1029, this);
    m_cancel = pushButton(tr("取消"), 2, this);
    connect(m_confirm, &QPushButton::clicked, this, [this] { confirm(false); });
    connect(m_all, &QPushButton::clicked, this, [this] { confirm(true); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    connect(m_findWhat, &QComboBox::editTextChanged, this, &CFindBaseDialog::updatePreview);
    // Changing the type swaps the page, the validator and the preview in one step.
    connect(m_findType, &QComboBox::currentIndexChanged, this, &CFindBaseDialog::showPageOfType);
}

void CFindBaseDialog::buildLayout()
{
    const DialogUnits units(font());

    m_fields = new QGridLayout;
    m_fields->setColumnStretch(1, 1);
    auto addRow = [this](int row, const QString& text, QWidget* field, Qt::Alignment alignment = {}) {
        auto* label = new QLabel(text, this);
        label->setBuddy(field);
        m_fields->addWidget(label, row, 0);
        m_fields->addWidget(field, row, 1, alignment);
    };
    addRow(0, tr("查找类型:"), m_findType, Qt::AlignLeft);
    addRow(1, tr("查找内容:"), m_findWhat);
    addRow(2, tr("16进制:"), m_preview);
    // The replace rows start at row 3, under the preview; a derived dialog appends its rows after
    // them through fieldGrid().
    if (m_replace != nullptr)
        m_replace->addRows(m_fields, 3);

    auto* pageLayout = new QVBoxLayout(m_optionsGroup);
    pageLayout->setContentsMargins(3, 3, 3, 3);
    pageLayout->addWidget(m_pages);
    // Every page gets the same minimum size, converted from dialog units through the dialog font.
    m_pages->setMinimumSize(units.size(kPageWidthUnits, kPageHeightUnits));

    auto* directionLayout = new QVBoxLayout(m_directionGroup);
    directionLayout->addWidget(m_up);
    directionLayout->addWidget(m_down);
    directionLayout->addStretch(1);

    auto* groups = new QHBoxLayout;
    groups->addWidget(m_optionsGroup, 0);
    groups->addWidget(m_directionGroup, 1, Qt::AlignTop);
    // Dialogs without a direction keep the radios, hidden.
    m_directionGroup->setVisible(m_form.direction);

    auto* left = new QVBoxLayout;
    left->addLayout(m_fields);
    left->addLayout(groups, 1);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_confirm);
    buttons->addWidget(m_all);
    buttons->addWidget(m_cancel);
    buttons->addStretch(1);
    m_all->setVisible(m_form.all);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addSpacing(units.x(4));
    layout->addLayout(buttons);
    // For each axis the dialog is fixed at the larger of the layout's hint and the form's unit
    // size, so the find form is at least 344 x 165 units.
    setFixedSize(sizeHint().expandedTo(units.size(m_form.units.width(), m_form.units.height())));
}

void CFindBaseDialog::restore()
{
    m_findWhat->load(m_profile);
    if (m_replace != nullptr)
        m_replace->load(m_profile);

    // Without a profile the stored value counts as 0; a value outside 0..FindTypeCount-1 falls
    // back below.
    const int64_t stored = m_profile != nullptr ? m_profile->GetInt(profile::SEC_DLGFINDBASE_CFG, kFindTypeKey, 0) : 0;
    // A stored type the list does not hold opens as hexadecimal, the default.
    const int findType = stored >= 0 && stored < FindTypeCount ? static_cast<int>(stored) : FindHex;
    {
        // After its items are added the combo already sits at index 0, so setting index 0 would
        // emit nothing. Blocking the signal and calling showPageOfType directly makes the page
        // switch run exactly once in every case.
        const QSignalBlocker blocker(m_findType);
        m_findType->setCurrentIndex(findType);
    }
    showPageOfType(findType);

    // Down is the default: it is chosen with no profile, with no direction in the form, or when
    // the key is missing (read as 1). Only a stored 0 selects up.
    const bool down = m_profile == nullptr || !m_form.direction ||
                      m_profile->GetInt(profile::SEC_DLGFINDBASE_CFG, kDirectionKey, 1) != 0;
    (down ? m_down : m_up)->setChecked(true);
}

FindOptionsPage* CFindBaseDialog::currentPage() const { return static_cast<FindOptionsPage*>(m_pages->currentWidget()); }

void CFindBaseDialog::showPageOfType(int findType)
{
    // Any type other than hex or text shows the value page.
    FindOptionsPage* page = findType == FindHex ? m_hexPage : findType == FindText ? m_textPage : m_valuePage;
    m_pages->setCurrentWidget(page);
    // Hexadecimal digits and blanks only, as they are typed.
    m_findWhat->setValidator(findType == FindHex ? m_hexInput : nullptr);
    // The request's text kind and flags must come from the page just shown before the preview is
    // rebuilt from them.
    takePageReport();
    updatePreview();
}

void CFindBaseDialog::takePageReport()
{
    const FindOptionsPage* page = currentPage();
    FindRequest& request = m_result.request;
    request.textKind = page->textKind();
    request.ignoreCase = page->ignoreCase() ? 1 : 0;
    request.bigEndian = page->bigEndian() ? 1 : 0;
}

void CFindBaseDialog::setTextEncoding(TextEncoding encoding)
{
    // The encoding is kept in the request, where updatePreview and confirm read it.
    m_result.request.encoding = encoding;
    // The byte string radio names the encoding when it is not the code page.
    if (auto* ascii = findChild<QRadioButton*>(QStringLiteral("id1035"));
        ascii != nullptr && !textencoding::isCodePageSet(encoding))
        ascii->setText(tr("%1字符串").arg(QString::fromUtf8(textencoding::nameOf(encoding))));
    updatePreview();
}

void CFindBaseDialog::updatePreview()
{
    const FindRequest& request = m_result.request;
    const int findType = m_findType->currentIndex();
    m_preview->setText(QString::fromStdString(
        previewText(m_findWhat->text(), findType, request.textKind, request.bigEndian != 0, request.encoding)));
    // Long previews show their beginning, where the pattern starts.
    m_preview->setCursorPosition(0);
    // The replace part converts its own text with the same type, text kind, byte order and
    // encoding, so both previews agree.
    if (m_replace != nullptr)
        m_replace->follow(findType, request.textKind, request.bigEndian != 0, request.encoding);
}

void CFindBaseDialog::confirm(bool all)
{
    FindRequest& request = m_result.request;
    // A derived dialog's fields go first, so they are written even when the checks below keep the
    // dialog open.
    confirmOwnFields(request);

    if (m_form.direction && m_profile != nullptr)
        m_profile->SetInt(profile::SEC_DLGFINDBASE_CFG, kDirectionKey, m_down->isChecked() ? 1 : 0);
    request.all = all ? 1 : 0;
    // Find all leaves request.direction as it was; only a single find takes the value from the
    // radios.
    if (!all)
        request.direction = m_down->isChecked() ? 1 : 0;
    // Only replace dialogs set replaceAll; in the plain find dialog it keeps its incoming value.
    if (m_replace != nullptr)
        request.replaceAll = all ? 1 : 0;

    // The choices and histories are saved before the checks, so they are remembered even when a
    // warning keeps the dialog open. Only the page on show saves its keys.
    currentPage()->save(m_profile);
    m_findWhat->save(m_profile);
    if (m_replace != nullptr)
        m_replace->save(m_profile);
    if (m_profile != nullptr)
        m_profile->SetInt(profile::SEC_DLGFINDBASE_CFG, kFindTypeKey, m_findType->currentIndex());

    // A typing error is refused here rather than searched as other bytes.
    std::string problem = typedTextProblem(m_findWhat->text(), m_findType->currentIndex());
    // A problem in the find text is reported first; the replace part is checked only when the find
    // text is fine.
    if (problem.empty() && m_replace != nullptr)
        problem = m_replace->problem();
    if (!problem.empty()) {
        ShowMessage(problem, MessageWarning);
        return;
    }
    // The pattern is built from the preview text, so the bytes searched are exactly the bytes the
    // preview shows.
    m_result.pattern = patternFromPreview(m_preview->text().toStdString(), request.textKind, request.ignoreCase != 0,
                                          request.encoding);
    m_result.replacement = m_replace != nullptr ? m_replace->replacement() : std::vector<uint8_t>();
    // An empty pattern resets the whole pattern to its default before the warning; the replacement
    // already set stays in the result.
    if (m_result.pattern.primary.empty()) {
        m_result.pattern = SearchPattern();
        ShowMessage(msg::EnterFindData, MessageWarning);
        return;
    }
    accept();
}
