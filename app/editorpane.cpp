// own
#include "app/editorpane.h"
#include "app/devicewriting.h"
#include "core/hexdocument.h"
#include "core/hexeditmodel.h"
#include "app/frame/globalcfg.h"
#include "hexview/hexeditctrl.h"
#include "hexview/hexeditframe.h"
#include "search/searchengine.h"
#include "search/ui/wrapquestiondialog.h"
#include "resources/messageids.h"
#include "settings/modelresult.h"
#include "settings/showmessage.h"

// Qt
#include <QVBoxLayout>

// standard
#include <algorithm>
#include <utility>
#include <vector>

EditorPane::EditorPane(std::shared_ptr<HexDocument> document, QWidget* parent)
    : QWidget(parent), m_document(std::move(document)), m_model(&m_document->model())
{
    m_model->setListener(this);
    m_frame = new HexEditFrame(*m_model, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    setFocusProxy(m_frame);

    CProfileFile* profile = &globalCfg().profile();
    m_engine = std::make_unique<SearchEngine>(*m_model, profile);
    m_engine->setWrapQuestion(std::make_unique<WrapQuestionDialog>(this, profile));
    m_engine->setResultsReleasedHandler([this](SearchEngine* engine) {
        if (m_released)
            m_released(engine);
        m_frame->view()->update();
    });
    m_frame->view()->setFindMarks(
        [this](int64_t first, int64_t last, std::vector<std::pair<int64_t, int64_t>>& ranges) {
            findMarks(first, last, ranges);
        });
    devicewriting::askBeforeDeviceWrites(*m_model);
}

EditorPane::~EditorPane()
{
    // The model reports nothing while it goes; the engine lets its rows go first.
    m_model->setListener(nullptr);
    m_frame->view()->setFindMarks({});
    m_engine.reset();
}

void EditorPane::setResultsReleasedHandler(std::function<void(SearchEngine*)> handler)
{
    m_released = std::move(handler);
}

void EditorPane::findMarks(int64_t first, int64_t last, std::vector<std::pair<int64_t, int64_t>>& ranges) const
{
    m_engine->results().rangesIn(first, last, ranges);
}

QWidget* EditorPane::editorWindow() const { return m_frame->view(); }

HexEditCtrl* EditorPane::hexView() const { return m_frame->view(); }

int64_t EditorPane::documentSize() const { return m_model->size(); }

QString EditorPane::diskTitle() const { return QString::fromStdString(m_model->diskTitle()); }

bool EditorPane::hasSource() const { return m_model->source().isOpen(); }

QString EditorPane::sourcePath() const { return QString::fromStdString(m_model->source().path()); }

void EditorPane::sourceOpened(bool readOnly)
{
    // A device takes every save at once, with no older copy to go back to:
    // it is only read until the user says otherwise.
    // A window made read-only before its source came (a compare window)
    // stays so, and its writing is no switch of the user's.
    m_writingSwitchable = (readOnly || m_model->isDevice()) && !m_model->readOnly();
    if (m_writingSwitchable)
        m_model->setReadOnly(true);
    showDump();
    emit sizeChanged(m_model->size());
    emit caretMoved(m_model->caret());
}

void EditorPane::showDump()
{
    m_frame->view()->relayout();
    m_frame->view()->sendStatus();
}

bool EditorPane::saveTo(const QString& path)
{
    // The questions the save needs are asked before it starts.
    const std::string target = path.toStdString();
    const SaveQuestions questions = m_model->saveQuestions(target);
    SaveOptions options;
    if (questions.backup)
        options.backupConfirmed = ShowMessage(msg::BackupQuestion, MessageWarning, MsgYesNo) == MsgResultYes;
    if (questions.largeDocument) {
        if (ShowMessage(msg::LargeDocumentSave, MessageWarning, MsgYesNo) != MsgResultYes)
            return false;
        options.largeDocumentConfirmed = true;
    }
    return showResult(m_model->saveTo(target, options));
}

void EditorPane::commitPending() { m_model->commitPending(); }

void EditorPane::documentModified() { emit modified(); }

void EditorPane::editRefused(const ModelResult& reason) { showResult(reason); }

void EditorPane::documentClean() { emit clean(); }

void EditorPane::diskTitleChanged(const std::string& title) { emit sectorTitleChanged(QString::fromStdString(title)); }

void EditorPane::edited(const EditNotice& notice)
{
    // Find results the edit overwrote or moved go, with their marks.
    m_engine->documentEdited(notice);
    m_frame->view()->onModelEdited(notice);
    m_frame->documentEdited(notice);
    if (notice.flags & (EditNotice::SizeChanged | EditNotice::Everything))
        emit sizeChanged(m_model->size());
}

void EditorPane::statusChanged()
{
    emit caretMoved(m_model->caret());
    m_frame->view()->onStatusChanged();
}
