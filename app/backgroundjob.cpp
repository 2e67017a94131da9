// own
#include "app/backgroundjob.h"
#include "app/dravikview.h"
#include "app/editorpane.h"
#include "app/frame/mainframe.h"
#include "jobs/ui/qtjobrunner.h"

// The runner is keyed on the view's main frame when it has one, otherwise on the view itself.
QtJobRunner& viewJobRunner(CDravikView& view)
{
    QWidget* owner = view.mainFrame();
    return QtJobRunner::of(owner != nullptr ? owner : &view);
}

// Begin and end are paired by scope, so the pane leaves its job state even when the job throws.
BackgroundJob::BackgroundJob(EditorPane& pane) : m_pane(pane) { m_pane.beginBackgroundJob(); }

BackgroundJob::~BackgroundJob() { m_pane.endBackgroundJob(); }
