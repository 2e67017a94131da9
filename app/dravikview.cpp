// own
#include "app/dravikview.h"
#include "app/bookmarkcommands.h"
#include "app/checksumcommand.h"
#include "app/exportcommand.h"
#include "app/clipboardcommands.h"
#include "app/comparecommands.h"
#include "app/diskcommands.h"
#include "app/editorpane.h"
#include "app/findcommands.h"
#include "app/gotocommands.h"
#include "app/operationcommands.h"
#include "app/printcommands.h"
#include "core/hexeditmodel.h"
#include "settings/globalsettings.h"
#include "resources/commandids.h"
#include "app/frame/commandset.h"
#include "app/frame/mainframe.h"
#include "hexview/hexeditctrl.h"
#include "hexview/hexviewcommands.h"
#include "structures/quickview.h"
#include "structures/typeregistry.h"

// Qt
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QVBoxLayout>

// Builds the editor pane over the shared document and fills this widget with it. m_frame may be
// null, so every report to the frame below checks it first.
CDravikView::CDravikView(CMainFrame* frame, std::shared_ptr<HexDocument> document, QWidget* parent)
    : QWidget(parent), m_frame(frame)
{
    setObjectName(QStringLiteral("dravikView"));
    m_pane = new EditorPane(std::move(document), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pane);
    // Focus given to this view passes on to the pane, so key presses reach the editor.
    setFocusProxy(m_pane);

    connect(m_pane, &EditorPane::caretMoved, this, [this](int64_t offset) {
        // The last caret is kept so that activated() can show it again when this document comes
        // back to the front.
        m_caret = offset;
        if (m_frame)
            m_frame->showCaretOffset(offset);
    });
    connect(m_pane, &EditorPane::sizeChanged, this, [this](int64_t size) {
        if (m_frame)
            m_frame->showDocumentSize(size);
    });
    // Must follow the pane's creation, since it reads m_pane->hexView().
    connectHexView();
    comparecommands::adoptCompareWindow(*this);
}

// Routes the hex control's reports to the frame's status bar and command states. Without a frame,
// only the status, clipboard, insert-mode and context-menu links are made; the two
// display-settings links need the frame.
void CDravikView::connectHexView()
{
    HexEditCtrl* view = m_pane->hexView();
    connect(view, &HexEditCtrl::statusUpdate, this,
            [this, view](int64_t caret, int64_t size, const QByteArray& caretBytes, const QByteArray& viewBytes) {
                m_caret = caret;
                if (!m_frame)
                    return;
                // Commands that follow the selection (copy, cut) and their
                // keys must see it before the next key press.
                if (m_frame->commands())
                    m_frame->commands()->scheduleUpdate();
                const HexEditModel& model = view->model();
                // The status bar shows a length of 0 when nothing is selected, whatever
                // selectionLength() would return.
                m_frame->showSelection(model.selectionStart(), model.hasSelection() ? model.selectionLength() : 0);
                m_frame->showCaretOffset(caret);
                m_frame->showDocumentSize(size);
                const GlobalSettings& settings = globalSettings();
                // The caret value is the struct chosen in settings, read from caretBytes in the
                // byte order from settings (any nonzero isBigEndian means big-endian).
                m_frame->showCaretValue(QString::fromStdString(quickview::statusValue(
                    sharedTypeRegistry(), settings.statusBarStruct, reinterpret_cast<const uint8_t*>(caretBytes.constData()),
                    caretBytes.size(), settings.isBigEndian != 0)));
                m_frame->showCaretBytes(view, viewBytes);
            });
    // Paste is enabled while the clipboard holds text, whoever put it there.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] {
        if (m_frame && m_frame->commands())
            m_frame->commands()->scheduleUpdate();
    });
    connect(view, &HexEditCtrl::insertModeChanged, this, [this](bool insert) {
        if (m_frame)
            m_frame->showInsertMode(insert);
    });
    connect(view, &HexEditCtrl::contextMenuRequested, this, [this](const QPoint& pos, bool offsetMenu) {
        showContextMenu(pos, offsetMenu);
    });
    if (!m_frame)
        return;
    // A column drag or a new font: every view lays itself out again.
    connect(view, &HexEditCtrl::columnsResized, m_frame, &CMainFrame::displaySettingsChanged);
    // A column drag in one view reaches the frame's signal and comes back here, so every view
    // relays itself out, the dragging one included.
    connect(m_frame, &CMainFrame::displaySettingsChanged, view, &HexEditCtrl::relayout);
}

void CDravikView::showContextMenu(const QPoint& globalPos, bool offsetMenu)
{
    if (!m_frame || !m_frame->commands())
        return;
    // States are refreshed first, so the menu's actions show whether they can run now.
    m_frame->commands()->updateStates();
    if (!offsetMenu) {
        // An ordinary right-click reuses the frame's Edit menu. The offset menu holds only the
        // decimal and hex offset actions, leaving out any that the command set lacks.
        if (QMenu* edit = m_frame->menu(QStringLiteral("menu129Edit")))
            edit->exec(globalPos);
        return;
    }
    QMenu menu(tr("偏移"));
    for (int id : {cmd::OffsetDecimal, cmd::OffsetHex})
        if (QAction* action = m_frame->commands()->action(id))
            menu.addAction(action);
    menu.exec(globalPos);
}

// The status bar is shared by all documents, so on activation this view shows again its selection,
// caret and size.
void CDravikView::activated()
{
    if (!m_frame)
        return;
    const HexEditModel& model = m_pane->model();
    m_frame->showSelection(model.selectionStart(), model.hasSelection() ? model.selectionLength() : 0);
    m_frame->showCaretOffset(m_caret);
    m_frame->showDocumentSize(m_pane->documentSize());
    // The value at the caret and the typing mode are this document's too.
    m_pane->hexView()->sendStatus();
    bookmarkcommands::viewActivated(m_frame);
}

// Returns true when some handler claimed id; state is then filled. Disk commands are asked first,
// then each handler in turn, and the first one to claim id decides.
bool CDravikView::commandState(int id, CommandState& state)
{
    // While a long job works from this document's bytes, every command
    // waits, disabled, for the job to end and its result to be committed.
    if (m_pane->inBackgroundJob()) {
        state.enabled = false;
        return true;
    }
    if (diskcommands::commandState(*this, id, state))
        return true;
    return hexcommands::commandState(*m_pane->hexView(), id, state)
           || clipboardcommands::commandState(*this, id, state) || findcommands::commandState(*this, id, state)
           || operationcommands::commandState(*this, id, state) || checksumcommand::commandState(*this, id, state)
           || gotocommands::commandState(*this, id, state) || comparecommands::viewCommandState(*this, id, state)
           || exportcommand::commandState(*this, id, state) || printcommands::commandState(*this, id, state);
}

bool CDravikView::runCommand(int id)
{
    // During a background job every command is swallowed: returning true keeps any other target
    // from running it.
    if (m_pane->inBackgroundJob())
        return true;
    if (diskcommands::runCommand(*this, id))
        return true;
    if (clipboardcommands::runCommand(*this, id) || findcommands::runCommand(*this, id)
        || operationcommands::runCommand(*this, id) || checksumcommand::runCommand(*this, id)
        || gotocommands::runCommand(*this, id) || comparecommands::runViewCommand(*this, id)
        || exportcommand::runCommand(*this, id) || printcommands::runCommand(*this, id))
        return true;
    // The hex control's commands come last because only they report a font change, which needs the
    // relayout below.
    bool fontChanged = false;
    if (!hexcommands::runCommand(*m_pane->hexView(), id, fontChanged))
        return false;
    if (id == cmd::OffsetDecimal || id == cmd::OffsetHex) {
        if (m_frame)
            m_frame->offsetRadixChanged();
    }
    // With a frame, a font change relays every view through the frame's signal, this one included;
    // without a frame, only this view relays itself.
    if (fontChanged && m_frame)
        emit m_frame->displaySettingsChanged();
    else if (fontChanged)
        m_pane->hexView()->relayout();
    return true;
}
