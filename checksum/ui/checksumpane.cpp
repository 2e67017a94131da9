// own
#include "checksum/ui/checksumpane.h"
#include "resources/commandids.h"
#include "widgets/treelistctrl.h"
#include "widgets/treelistpane.h"

// Qt
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

// The tree has two columns, the algorithm 160 wide and the result 300. The right-button signal is
// connected with m_tree as context, so the connection ends when the tree goes.
ChecksumPane::ChecksumPane() : m_tree(makePaneTree("checksumTree", {{tr("算法"), 160}, {tr("校验"), 300}}))
{
    QObject::connect(m_tree, &CTreeListCtrl::rightButtonUp, m_tree,
                     [this](CTreeListItem* item, const QPoint& globalPos) { showContextMenu(item, globalPos); });
}

int ChecksumPane::paneId() const { return pane::Checksum; }

QWidget* ChecksumPane::widget() const { return m_tree; }

void ChecksumPane::clear() { m_tree->deleteAllItems(); }

void ChecksumPane::addRow(const QString& algorithm, const QString& result)
{
    CTreeListItem* item = m_tree->insertItem(algorithm);
    m_tree->setItemText(item, 1, result);
}

QString ChecksumPane::selectedRowText() const
{
    CTreeListItem* item = m_tree->selectedItem();
    if (item == nullptr)
        return {};
    // Two blanks separate name and result, the same separator the command-line checksum prints
    // between NAME and RESULT.
    return QStringLiteral("%1  %2").arg(m_tree->itemText(item, 0), m_tree->itemText(item, 1));
}

bool ChecksumPane::copySelectedRow()
{
    // With no row selected the clipboard is left as it was.
    if (m_tree->selectedItem() == nullptr)
        return false;
    QGuiApplication::clipboard()->setText(selectedRowText());
    return true;
}

// The popup "校验和" of the pane, only while a row is selected.
void ChecksumPane::showContextMenu(CTreeListItem*, const QPoint& globalPos)
{
    // No menu appears without a selection. The clicked item is ignored, so Copy acts on the
    // selected row, not on the row under the pointer.
    if (m_tree->selectedItem() == nullptr)
        return;
    QMenu menu(tr("校验和"), m_tree);
    menu.setObjectName(QStringLiteral("checksumMenu"));
    QAction* copy = menu.addAction(tr("复制(&C)"));
    // The action is named "cmd" followed by the ChecksumCopy command number, as other command
    // actions are named.
    copy->setObjectName(QStringLiteral("cmd%1").arg(cmd::ChecksumCopy));
    QObject::connect(copy, &QAction::triggered, m_tree, [this] { copySelectedRow(); });
    // exec blocks until the menu closes, so the stack-held menu and its action outlive the
    // triggered call.
    menu.exec(globalPos);
}
