#pragma once
// DifferencePane: the list of differences of the comparison on show (pane
// 61830), a table model over its DifferenceList: a row is made only when
// the list draws it, so millions of differences cost the pane nothing per
// row. Each row gives the kind and, in the current offset radix, the offset
// and length in file 1 and in file 2; a note above the list says how the
// files were compared, whether a stretch had to be paired by offset, and
// whether the comparison was cancelled before its end.
//
// The pane only shows and reports: a click asks for the difference to be
// shown, the popup for a difference to be carried across or the list to be
// exported; the compare commands (app/comparecommands) do the work. The
// list is shared with them and replaced whole when the comparison changes.
// UI thread only.

// own
#include "search/differencelist.h"
#include "widgets/pane.h"

// Qt
#include <QAbstractTableModel>
#include <QPointer>

// standard
#include <cstdint>
#include <memory>

class QLabel;
class QTableView;
class QWidget;

class DifferencePane : public QAbstractTableModel, public Pane {
    Q_OBJECT
public:
    DifferencePane();
    ~DifferencePane() override;

    int paneId() const override;
    QWidget* widget() const override;
    void offsetRadixChanged() override;

    // Shows list (null: nothing) of a comparison made in mode; cancelled
    // says it stopped before the end.
    void setListing(std::shared_ptr<const DifferenceList> list, CompareMode mode, bool cancelled);
    const DifferenceList* list() const { return m_list.get(); }
    // Selects row and scrolls it into view (F7 and Shift+F7 move it too).
    void setCurrentRow(int64_t row);
    // The selected row, -1 when none.
    int64_t currentRow() const;
    QTableView* view() const { return m_view; }
    QLabel* note() const { return m_note; }

    // QAbstractItemModel
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    // A row was clicked: both windows should show it.
    void differenceActivated(qint64 row);
    // The popup's carry across: make file toSide (0 or 1) equal to the other one for row.
    void carryRequested(qint64 row, int toSide);
    // The popup's export of the whole list as text.
    void exportRequested();

private:
    void showPopup(const QPoint& at);
    QString noteText() const;

    QPointer<QWidget> m_root;
    QLabel* m_note = nullptr;
    QTableView* m_view = nullptr;
    std::shared_ptr<const DifferenceList> m_list;
    CompareMode m_mode = CompareMode::ByOffset;
    bool m_cancelled = false;
};
