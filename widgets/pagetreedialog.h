#pragma once
// CPageTreeDialog: a dialog whose pages are listed in a tree (control 1016)
// on its left; the page chosen in the tree is shown to the right, over the
// place of a hidden placeholder (control 1012). The derived dialog adds its
// pages, calls initPages() and puts pageArea() (tree and pages) into its
// own layout with its other controls.
//
// Owns its pages (Qt parent ownership). UI thread only.

// own
#include "widgets/dialogpage.h"

// Qt
#include <QDialog>

// standard
#include <vector>

class QFrame;
class QGridLayout;
class QTreeWidget;

class CPageTreeDialog : public QDialog {
    Q_OBJECT
public:
    explicit CPageTreeDialog(QWidget* parent);

    // Takes the page; call before initPages().
    void addPage(CDialogPage* page);
    // Creates the pages in order over the placeholder, lists them in the
    // tree (item text the page's title, item data its index) and shows page 0.
    void initPages();

    // Hides the shown page and shows page index (nothing when it is shown
    // already); the tree selects its item.
    void showPage(int index);
    // The shown page's index, -1 before the first is shown.
    int currentPage() const { return m_current; }
    int pageCount() const { return static_cast<int>(m_pages.size()); }
    CDialogPage* page(int index) const;

    // Runs apply() on every page in order. The first page that fails is
    // shown and false is returned; the pages after it are not applied.
    bool applyPages();

    QTreeWidget* pageTree() const { return m_tree; }

protected:
    // The tree with the pages beside it.
    QWidget* pageArea() const { return m_area; }

private:
    QWidget* m_area = nullptr;
    QTreeWidget* m_tree = nullptr;
    QFrame* m_placeholder = nullptr;
    QGridLayout* m_pageGrid = nullptr;
    std::vector<CDialogPage*> m_pages;
    int m_current = -1;
};
