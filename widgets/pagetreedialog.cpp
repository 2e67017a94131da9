// own
#include "widgets/pagetreedialog.h"
#include "widgets/dialogwindow.h"

// Qt
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTreeWidget>

// dialogWindowFlags gives a title, a system menu and a close button, with no minimise or maximise
// button.
CPageTreeDialog::CPageTreeDialog(QWidget* parent) : QDialog(parent, dialogWindowFlags())
{
    m_area = new QWidget(this);
    m_tree = new QTreeWidget(m_area);
    // Object name "id1016", in the form controlName produces, by which tests find the tree.
    m_tree->setObjectName(QStringLiteral("id1016"));
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(false);
    m_tree->setColumnCount(1);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    // The tree keeps 110 pixels; the page column takes the rest.
    m_tree->setFixedWidth(110);

    // The pages share one cell with the placeholder; each keeps its place
    // while hidden, so the dialog does not change size between pages.
    m_placeholder = new QFrame(m_area);
    m_placeholder->setObjectName(QStringLiteral("id1012"));
    m_placeholder->setFrameShape(QFrame::Box);
    // Hidden, yet it stays in grid cell (0, 0), where initPages stacks every page.
    m_placeholder->hide();
    m_pageGrid = new QGridLayout;
    m_pageGrid->setContentsMargins(0, 0, 0, 0);
    m_pageGrid->addWidget(m_placeholder, 0, 0);

    auto* layout = new QHBoxLayout(m_area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tree);
    // Stretch 1 gives all extra width to the page column.
    layout->addLayout(m_pageGrid, 1);

    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // item is null when the tree loses its current item; its data is the page index that
        // initPages stored.
        if (item)
            showPage(item->data(0, Qt::UserRole).toInt());
    });
}

void CPageTreeDialog::addPage(CDialogPage* page)
{
    page->setParent(m_area);
    QSizePolicy policy = page->sizePolicy();
    // Hidden pages keep their size in the shared cell, so the cell is as large as the largest
    // page.
    policy.setRetainSizeWhenHidden(true);
    page->setSizePolicy(policy);
    page->hide();
    m_pages.push_back(page);
}

void CPageTreeDialog::initPages()
{
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        CDialogPage* page = m_pages[i];
        // create() runs before the page joins the grid, so the grid sees the page's finished
        // controls.
        page->create();
        m_pageGrid->addWidget(page, 0, 0);
        // Items are appended in page order, so tree row i is page i; showPage relies on this
        // through topLevelItem(index).
        auto* item = new QTreeWidgetItem(m_tree, QStringList(page->title()));
        item->setData(0, Qt::UserRole, static_cast<int>(i));
    }
    if (!m_pages.empty())
        showPage(0);
}

CDialogPage* CPageTreeDialog::page(int index) const
{
    return index >= 0 && index < pageCount() ? m_pages[static_cast<std::size_t>(index)] : nullptr;
}

void CPageTreeDialog::showPage(int index)
{
    CDialogPage* next = page(index);
    // Rejects out-of-range indexes; m_current starts at -1, so the first call always goes through.
    if (!next || index == m_current)
        return;
    if (CDialogPage* shown = page(m_current))
        shown->hide();
    m_current = index;
    next->show();
    QTreeWidgetItem* item = m_tree->topLevelItem(index);
    // setCurrentItem emits currentItemChanged, which calls showPage again; because m_current is
    // already index, that call returns at once.
    if (item && m_tree->currentItem() != item)
        m_tree->setCurrentItem(item);
}

bool CPageTreeDialog::applyPages()
{
    for (int i = 0; i < pageCount(); ++i) {
        if (!m_pages[static_cast<std::size_t>(i)]->apply()) {
            // The failing page is brought to the front so the user sees what to correct.
            showPage(i);
            return false;
        }
    }
    return true;
}
