#pragma once
// FindResultsPane: the find results list (pane 61465) as an item model over
// the records of the search engines (FindResults). A row is made when the
// list draws it: the pane keeps, per engine, only how many records find all
// has handed over and its summary row, so a find all of ten million matches
// costs the pane nothing per row. The list is a table view, which keeps no
// item per row either (a tree view keeps about 40 bytes per row).
//
// The pane shows the results of the active document window: each window's
// list is kept while the window lives and comes back when the window is
// activated; without a window the list is empty. A click on a row that
// carries a result asks the engine that owns it to select the match, then
// brings that window forward.
//
// Records freed while listed (a find all that did not fill the pane, the
// window closing): the pane keeps a copy of the records shown and their rows
// turn inert (greyed, clicks do nothing). Records an edit dropped
// (SearchEngine::documentEdited) leave the list. Addresses are drawn in the
// current radix, with the digits of the document (ViewGeometry::offsetDigits).
//
// Owns its listings; the list widget belongs to the frame. UI thread only
// (the engines' workers reach it through the job runner).

// own
#include "search/findresults.h"
#include "search/searchengine.h"
#include "widgets/pane.h"

// Qt
#include <QAbstractTableModel>
#include <QPointer>
#include <QTableView>

// standard
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

class QMdiArea;
class QWidget;

class FindResultsPane : public QAbstractTableModel, public FindResultsList, public Pane {
    Q_OBJECT
public:
    // The pane with its own list ("findResultsList").
    FindResultsPane();
    // Sets itself as list's model and sets the list up as the pane's report list.
    FindResultsPane(QTableView* list, QObject* parent);
    ~FindResultsPane() override;

    int paneId() const override;
    QWidget* widget() const override;
    // Shows the results of the window in front of documents.
    void docked(QMdiArea* documents) override;
    void offsetRadixChanged() override { reformatOffsets(); }

    // Empties the list (a confirmed Find dialog); the records stay with their engine.
    void clear();
    // A find all of engine is about to fill the pane: its rows start afresh
    // and are shown. window is where its rows belong, afterActivate what to
    // do after one of its results was selected (scroll, repaint, status).
    void bindEngine(SearchEngine* engine, QWidget* window, std::function<void()> afterActivate);
    // The engine frees its records (called before they go): its rows become inert.
    void released(SearchEngine* engine);
    // An edit dropped some of the engine's records: the list shows the rest.
    void dropped(SearchEngine* engine);
    // Shows the list of the engine bound to window or to a widget inside it
    // (an activated document window); nothing for null or an unknown window.
    void showWindow(QWidget* window);
    // The radix changed: the addresses are drawn again.
    void reformatOffsets();

    // FindResultsList
    void addRows(const std::vector<FindResultRow>& rows) override;
    bool readsRecords() const override { return true; }
    void recordsAdded(int64_t total) override;

    QTableView* list() const { return m_list; }
    SearchEngine* shownEngine() const { return m_shown; }
    // Clicks a row (what a mouse click on it does); also for tests.
    void activateRow(int row);
    // True when row carries a result whose record still exists.
    bool isLive(int row) const;

    // QAbstractItemModel
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    // What the pane lists for one engine.
    struct Listing {
        int64_t records = 0;  // records handed over (rows before the summary)
        bool hasSummary = false;
        std::string summary;
        int64_t lastOffset = 0;  // the document's last offset, for the digits
        // Set once the engine freed the records: a copy of them, shown inert.
        std::unique_ptr<FindResults> freed;
    };
    struct Binding {
        QPointer<QWidget> window;
        std::function<void()> afterActivate;
        Listing listing;
    };
    // The engine's listing while its rows read the engine's records (some
    // handed over, not yet freed); null otherwise.
    Listing* liveListing(SearchEngine* engine);
    const Listing* shownListing() const;
    // Record number row of the shown listing, when the row carries one.
    bool recordOf(int row, FindResult& result) const;
    void show(SearchEngine* engine);
    void changeShown(const std::function<void()>& change);
    // Bindings whose window is gone (and not shown) are let go.
    void forgetClosed();

    QPointer<QTableView> m_list;
    std::map<SearchEngine*, Binding> m_bindings;
    SearchEngine* m_shown = nullptr;
    SearchEngine* m_filling = nullptr;  // the engine whose find all fills the pane
};
