#pragma once
// ChecksumPane: the results of the last checksum command (pane "校验"), one
// row per algorithm with its result text, in the order they were chosen. A
// right-click on a selected row offers "复制(&C)", which puts the row on the
// clipboard as "<algorithm>  <result>". The rows stay until the next
// checksum command empties the pane. UI thread only.

// own
#include "widgets/pane.h"

// Qt
#include <QCoreApplication>
#include <QString>

class CTreeListCtrl;
class QTreeWidgetItem;
using CTreeListItem = QTreeWidgetItem;
class QPoint;

class ChecksumPane : public Pane {
    Q_DECLARE_TR_FUNCTIONS(ChecksumPane)

public:
    ChecksumPane();

    int paneId() const override;
    QWidget* widget() const override;
    CTreeListCtrl* tree() const { return m_tree; }

    void clear();
    void addRow(const QString& algorithm, const QString& result);

    // The selected row as the clipboard receives it; empty without one.
    QString selectedRowText() const;
    // Puts the selected row on the clipboard; false without one.
    bool copySelectedRow();

private:
    void showContextMenu(CTreeListItem* item, const QPoint& globalPos);

    CTreeListCtrl* m_tree;
};
