#pragma once
// A model on a file of the given bytes, shown in a hex frame of a fixed
// size, with the model's reports passed to the view as the editor pane
// passes them. The base of the hex view tests' fixtures.

// own
#include "core/hexeditlistener.h"
#include "core/hexeditmodel.h"
#include "hexview/hexeditctrl.h"
#include "hexview/hexeditframe.h"
#include "tests/gui/guitestsupport.h"

// Qt
#include <QTemporaryDir>

// standard
#include <memory>

struct ShownHexView {
    struct Forwarder : HexEditListener {
        HexEditCtrl* view = nullptr;
        void edited(const EditNotice& notice) override { view->onModelEdited(notice); }
        void statusChanged() override { view->onStatusChanged(); }
    };

    ShownHexView(const QByteArray& bytes, QSize size)
    {
        path = dir.filePath(QStringLiteral("data.bin"));
        writeFile(path, bytes);
        if (!model.openSource(path.toStdString()))
            qFatal("cannot open the shown document");
        frame = std::make_unique<HexEditFrame>(model);
        forwarder.view = frame->view();
        model.setListener(&forwarder);
        frame->resize(size);
        frame->show();
        view().relayout();
    }
    ~ShownHexView() { model.setListener(nullptr); }
    ShownHexView(const ShownHexView&) = delete;
    ShownHexView& operator=(const ShownHexView&) = delete;

    HexEditCtrl& view() { return *frame->view(); }

    QTemporaryDir dir;
    QString path;
    HexEditModel model;
    Forwarder forwarder;
    std::unique_ptr<HexEditFrame> frame;
};
