#pragma once
// FindResultsPane: the find results list (pane 61465) as the search engines
// of all document windows fill and use it. One per main frame, shared by
// every window. Rows come in batches from find all and are appended with
// the last one scrolled into view; a click on a row that carries a result
// asks the engine that owns it to select the match, then brings that window
// forward.
//
// A row keeps its engine and record only while the engine still holds its
// records: when an engine frees them (a new find all, the window closing),
// released() turns that engine's rows inert (greyed, clicks do nothing).
// Addresses are drawn in the current radix whenever they are painted.
//
// Costs: released() and a change of radix are O(1) (rows look their state
// up when painted). The list lays out all its rows whenever rows are added,
// so a long stream of batches reaches it at most every kFlushMs once it is
// large; a batch that ends a find all (its summary row) goes in at once.
//
// Owns the rows not yet handed to the list; the list widget belongs to the
// frame. UI thread only (the engines' workers reach addRows through the
// job runner).

// own
#include "search/searchengine.h"

// Qt
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>

// standard
#include <cstdint>
#include <functional>
#include <map>

class CMainFrame;
class QWidget;

class FindResultsPane : public QObject, public FindResultsList {
    Q_OBJECT
public:
    static constexpr int kFlushMs = 200;
    // Below this many rows the list takes every batch at once.
    static constexpr int kDirectRows = 20000;

    // The pane of frame's find results list, made on first use (null without a list).
    static FindResultsPane* attach(CMainFrame* frame);
    FindResultsPane(QTreeWidget* list, QObject* parent);
    ~FindResultsPane() override;

    // Empties the list (a confirmed Find dialog).
    void clear();
    // Which window an engine's rows belong to, and what to do after one of
    // its results was selected (scroll, repaint, status). The window may go.
    void bindEngine(SearchEngine* engine, QWidget* window, std::function<void()> afterActivate);
    // The engine freed its records: its rows become inert.
    void released(SearchEngine* engine);
    // The radix changed: the addresses are drawn again.
    void reformatOffsets();

    // FindResultsList
    void addRows(const std::vector<FindResultRow>& rows) override;
    // Hands rows still held back to the list at once.
    void flush();

    QTreeWidget* list() const { return m_list; }
    // Clicks a row (what a mouse click on it does); also for tests.
    void activateRow(QTreeWidgetItem* item);
    // True when item carries a result whose record still exists.
    bool isLive(const QTreeWidgetItem* item) const;

private:
    struct Binding {
        uint64_t stamp = 0;  // rows made under another stamp are inert
        QPointer<QWidget> window;
        std::function<void()> afterActivate;
    };
    QTreeWidgetItem* makeItem(const FindResultRow& row);
    Binding& binding(SearchEngine* engine);

    QPointer<QTreeWidget> m_list;
    std::map<SearchEngine*, Binding> m_bindings;
    uint64_t m_nextStamp = 1;
    QList<QTreeWidgetItem*> m_pending;  // owned until handed to the list
    QTimer m_flushTimer;
};
