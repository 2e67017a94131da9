#pragma once
// FindResultsPane: the find results list (pane 61465) as the search engines
// of all document windows fill and use it. One per main frame, shared by
// every window. Rows come in batches from find all (appended, the last one
// scrolled into view); a click on a row that carries a result asks the
// engine that owns it to select the match, then brings that window forward.
//
// A row keeps its engine and record only while the engine still holds its
// records: when an engine frees them (a new find all, the window closing),
// released() turns that engine's rows inert (greyed, clicks do nothing).
// A change of offset radix rewrites the address column of every row.
//
// Owns nothing but its row bookkeeping; the list widget belongs to the frame.
// UI thread only (the engines' workers reach addRows through the job runner).

// own
#include "search/searchengine.h"

// Qt
#include <QObject>
#include <QPointer>
#include <QTreeWidget>

// standard
#include <cstdint>
#include <functional>
#include <map>

class CMainFrame;

class QTreeWidgetItem;
class QWidget;

class FindResultsPane : public QObject, public FindResultsList {
    Q_OBJECT
public:
    // The pane of frame's find results list, made on first use (null without a list).
    static FindResultsPane* attach(CMainFrame* frame);
    FindResultsPane(QTreeWidget* list, QObject* parent);

    // Empties the list (a confirmed Find dialog).
    void clear();
    // Which window an engine's rows belong to, and what to do after one of
    // its results was selected (scroll, repaint, status). The window may go.
    void bindEngine(SearchEngine* engine, QWidget* window, std::function<void()> afterActivate);
    // The engine freed its records: its rows become inert.
    void released(SearchEngine* engine);
    // Rewrites the address column in the current radix.
    void reformatOffsets();

    // FindResultsList
    void addRows(const std::vector<FindResultRow>& rows) override;

    QTreeWidget* list() const { return m_list; }
    // Clicks a row (what a mouse click on it does); also for tests.
    void activateRow(QTreeWidgetItem* item);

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
};
