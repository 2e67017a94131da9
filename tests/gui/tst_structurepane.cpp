// The structure pane as a user meets it: definitions imported through
// 工具 > 结构查看器, their rows laid over the document at the caret or the
// selection, values in both byte orders, clicks that select a row's bytes,
// in-place edits, export and import, the pane's context menu, a structure
// with a million elements and a value at the end of a 100 GiB file.

// own
#include "app/childframe.h"
#include "app/dravikapp.h"
#include "app/dravikview.h"
#include "app/editorpane.h"
#include "app/frame/commandset.h"
#include "app/frame/mainframe.h"
#include "core/hexeditmodel.h"
#include "hexview/hexeditctrl.h"
#include "resources/commandids.h"
#include "resources/messageids.h"
#include "resources/stringtable.h"
#include "structures/structurefile.h"
#include "structures/typeregistry.h"
#include "structures/ui/structurepane.h"
#include "structures/ui/structuretreemodel.h"
#include "tests/gui/guitestsupport.h"
#include "widgets/treelistview.h"

// Qt
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QDockWidget>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTreeView>
#include <QTreeWidget>

// standard
#include <memory>

namespace {

constexpr int64_t kGiB = int64_t(1) << 30;

}  // namespace

class StructurePaneTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    std::unique_ptr<CDravikApp> m_app;
    std::unique_ptr<ScriptedMessages> m_messages;
    std::unique_ptr<ScriptedFiles> m_files;

    CMainFrame* frame() const { return m_app->mainFrame(); }
    StructurePane* pane() const { return frame()->paneContent<StructurePane>(); }
    StructureTreeModel* rows() const { return pane()->model(); }
    QTreeView* treeView() const { return pane()->tree()->view(); }
    // The entry of a structure command in 工具 > 结构查看器 of the menu bar in
    // use (without or with a document).
    QAction* structureCommand(int id) const
    {
        const bool document = frame()->activeDocumentWindow() != nullptr;
        return menuEntry(frame(), document ? QStringLiteral("menu129ToolsStructures")
                                           : QStringLiteral("menu128ToolsStructures"), id);
    }
    // 结构清除, answering its question with Yes; the question is taken off
    // the list of shown messages again.
    void clearStructures()
    {
        const size_t shownBefore = m_messages->shown.size();
        m_messages->answer(MsgResultYes);
        structureCommand(cmd::ClearStructures)->trigger();
        QCOMPARE(m_messages->shown.size(), shownBefore + 1);
        QCOMPARE(QString::fromStdString(m_messages->shown.back().text), QStringLiteral("确定要清除所有结构吗? 此操作无法撤消."));
        m_messages->shown.pop_back();
    }
    // Any other command, its state brought up to date.
    QAction* command(int id) const
    {
        frame()->commands()->updateStates();
        return frame()->commands()->action(id);
    }

    CChildFrame* open(const QString& name, const QByteArray& bytes)
    {
        return openOrFail(*m_app, writeFile(m_dir.filePath(name), bytes));
    }
    static HexEditModel& model(CChildFrame* child) { return child->view()->editorPane()->model(); }
    static HexEditCtrl* hexView(CChildFrame* child) { return child->view()->editorPane()->hexView(); }

    // Imports definitions from C text through the command, the chooser and
    // the alignment question.
    void importText(const QByteArray& text, int pack = 1)
    {
        m_files->answer(writeFile(m_dir.filePath(QStringLiteral("defs.h")), text));
        ModalDriver alignment([pack](QDialog* question) {
            QComboBox* packs = control<QComboBox>(question, 1080);
            packs->setCurrentIndex(packs->findText(QStringLiteral("%1字节").arg(pack)));
            QTest::mouseClick(control<QAbstractButton>(question, 1), Qt::LeftButton);
        });
        structureCommand(cmd::ImportStructure)->trigger();
        if (alignment.opened != 1 || alignment.leftOpen)
            qFatal("the alignment question was not answered");
    }

    // The row under parent whose label is label; fails the test when none.
    QModelIndex row(const QString& label, const QModelIndex& parent = QModelIndex()) const
    {
        for (int i = 0; i < rows()->rowCount(parent); ++i) {
            const QModelIndex index = rows()->index(i, 0, parent);
            if (index.data().toString() == label)
                return index;
        }
        qWarning("no row %s", qPrintable(label));
        return QModelIndex();
    }
    // "label|value|offset" of each row under parent.
    QStringList shown(const QModelIndex& parent = QModelIndex()) const
    {
        QStringList texts;
        for (int i = 0; i < rows()->rowCount(parent); ++i) {
            QStringList cells;
            for (int column = 0; column < StructureTreeModel::ColumnCount; ++column)
                cells << rows()->index(i, column, parent).data().toString();
            texts << cells.join(QLatin1Char('|'));
        }
        return texts;
    }
    // Every row below parent, depth first, indented two blanks a level.
    QStringList allLabels(const QModelIndex& parent = QModelIndex(), int depth = 0) const
    {
        QStringList labels;
        for (int i = 0; i < rows()->rowCount(parent); ++i) {
            const QModelIndex index = rows()->index(i, 0, parent);
            labels << QString(depth * 2, QLatin1Char(' ')) + index.data().toString();
            labels << allLabels(index, depth + 1);
        }
        return labels;
    }

    QPoint centreOf(const QModelIndex& index) const
    {
        treeView()->scrollTo(index);
        return treeView()->visualRect(index).center();
    }
    void click(const QModelIndex& index) { QTest::mouseClick(treeView()->viewport(), Qt::LeftButton, {}, centreOf(index)); }
    void doubleClick(const QModelIndex& index)
    {
        QTest::mouseDClick(treeView()->viewport(), Qt::LeftButton, {}, centreOf(index));
    }
    QLineEdit* editor() const
    {
        for (QLineEdit* line : treeView()->viewport()->findChildren<QLineEdit*>())
            if (line->isVisible())
                return line;
        return nullptr;
    }

private slots:
    void init()
    {
        // A definition left by another test would come back from the default library.
        sharedTypeRegistry().clearUserTypes();
        QFile::remove(QString::fromStdString(defaultLibraryPath()));
        m_app = startTestProgram("/dravik-test-structurepane-none");
        m_messages = std::make_unique<ScriptedMessages>();
        m_files = std::make_unique<ScriptedFiles>();
    }
    void cleanup()
    {
        m_files.reset();
        m_messages.reset();
        m_app.reset();
        sharedTypeRegistry().clearUserTypes();
    }

    // Without a document (menu 128): the import fills the pane, brings it
    // into view (the start-up's rebuild left it behind the quick view) and
    // expands each definition; clear empties it again.
    void importAndClearWithoutADocument()
    {
        QCOMPARE(rows()->rowCount(), 0);
        QVERIFY(frame()->pane(pane::Structure)->visibleRegion().isEmpty());
        importText("struct First { char a; int b; };\n"
                   "typedef struct {\n"
                   "    short kind;\n"
                   "    union Pair { char c[2]; short s; };\n"
                   "    union Pair u;\n"
                   "    struct First f;\n"
                   "} Second;\n");
        QVERIFY(!frame()->pane(pane::Structure)->visibleRegion().isEmpty());
        QCOMPARE(rows()->rowCount(), 2);
        QVERIFY(treeView()->isExpanded(row("First")));
        QVERIFY(treeView()->isExpanded(row("Second")));
        QCOMPARE(allLabels(), QStringList({"First", "  char a", "  signed long b", "Second", "  signed short kind",
                                           "  (union)Second::Pair u", "    char c[2]", "      c[0]", "      c[1]",
                                           "    signed short s", "  First f", "    char a", "    signed long b"}));
        // No document: no values and no offsets.
        QCOMPARE(shown(row("First")), QStringList({"char a||", "signed long b||"}));
        QVERIFY(m_messages->shown.empty());

        QVERIFY(structureCommand(cmd::ClearStructures)->isEnabled());
        clearStructures();
        QCOMPARE(rows()->rowCount(), 0);
        QVERIFY(sharedTypeRegistry().userTypes().empty());
    }

    // Clearing asks first; No keeps every definition.
    void clearingAsksFirst()
    {
        importText("struct Kept { char a; };");
        m_messages->answer(MsgResultNo);
        structureCommand(cmd::ClearStructures)->trigger();
        QCOMPARE(m_messages->shown.size(), size_t(1));
        QCOMPARE(m_messages->shown[0].flags & 0xF, unsigned(MsgYesNo));
        QCOMPARE(sharedTypeRegistry().userTypes().size(), size_t(1));
        QCOMPARE(rows()->rowCount(), 1);
        clearStructures();
        QCOMPARE(rows()->rowCount(), 0);
        // Nothing left: nothing to ask.
        structureCommand(cmd::ClearStructures)->trigger();
        QCOMPARE(m_messages->shown.size(), size_t(1));
    }

    // A header the compiler rejects asks whether to keep what it could read:
    // No imports nothing, and the warning gives the compiler's errors with
    // their file and line; Yes keeps the sound definitions.
    void theImportReportsWhatItCouldNotRead()
    {
        const QByteArray header = "struct Kept { char a; };\n"
                                  "struct Cut {\n"
                                  "  short s;\n"
                                  "  gadget_t g;\n"
                                  "  int after;\n"
                                  "};\n";
        m_messages->answer(MsgResultNo);
        importText(header);
        QCOMPARE(allLabels(), QStringList());
        QCOMPARE(m_messages->shown.size(), size_t(2));
        QCOMPARE(QString::fromStdString(m_messages->shown[0].text),
                 QString::fromStdString(formatStringId(msg::HeaderKeepPartialQuestion, 1)));
        QCOMPARE(m_messages->shown[1].flags & 0xF0, unsigned(MsgIconWarning));
        const std::string path = m_dir.filePath(QStringLiteral("defs.h")).toStdString();
        QCOMPARE(QString::fromStdString(m_messages->shown[1].text),
                 QString::fromStdString(path + ":4: unknown type name 'gadget_t'\n" + loadString(msg::HeaderCompilerRejected)));

        m_messages->answer(MsgResultYes);
        importText(header);
        QCOMPARE(allLabels(), QStringList({"Kept", "  char a"}));
        QCOMPARE(m_messages->shown.size(), size_t(4));

        // A header it reads whole ends without a word.
        importText("#include <stdint.h>\ntypedef uint16_t Half;\nstruct Whole { Half h; };\n");
        QCOMPARE(m_messages->shown.size(), size_t(4));
        QVERIFY(allLabels().contains(QStringLiteral("  unsigned short h")));
    }

    // Pack 4, char a and int b: b sits four bytes after the view position and
    // reads its own four bytes, in the byte order and radix of the moment.
    void aPackedMemberReadsItsOwnBytes()
    {
        CChildFrame* child = open("data.bin", QByteArray::fromHex("00112233445566778899aabb4bddeeff"));
        importText("struct P { char a; int b; };", 4);
        model(child).setCaretAndSelection(2, 2, -1);
        const QModelIndex p = row("P");
        QCOMPARE(shown(p), QStringList({"char a|\"|00000002", "signed long b|-1719109786|00000006"}));

        command(cmd::BigEndian)->trigger();
        QCOMPARE(shown(p), QStringList({"char a|\"|00000002", "signed long b|1719109785|00000006"}));
        // The lower end of a selection is the view position.
        model(child).setCaretAndSelection(4, 13, 4);
        QCOMPARE(shown(p), QStringList({"char a|D|00000004", "signed long b|-2003195205|00000008"}));
        command(cmd::OffsetDecimal)->trigger();
        command(cmd::LittleEndian)->trigger();
        model(child).setCaretAndSelection(12, 12, -1);
        QCOMPARE(shown(p), QStringList({"char a|K|00000012", "signed long b|N/A|00000016"}));
    }

    void arraysUnionsAndTheirOffsets()
    {
        CChildFrame* child = open("data.bin", QByteArray("abcdefghijklmnopqrstuvwxyz"));
        importText("struct G { short s; char name[2][3]; };\n"
                   "union U { char c; short s; int i; };\n");
        model(child).setCaretAndSelection(1, 1, -1);
        const QModelIndex name = row("char name[2][3]", row("G"));
        // A char array's own row shows its printable bytes as text.
        QCOMPARE(shown(row("G")),
                 QStringList({"signed short s|25442|00000001", "char name[2][3]|\"defghi\"|00000003"}));
        QCOMPARE(shown(name), QStringList({"name[0][0]|d|00000003", "name[0][1]|e|00000004",
                                           "name[0][2]|f|00000005", "name[1][0]|g|00000006",
                                           "name[1][1]|h|00000007", "name[1][2]|i|00000008"}));
        QCOMPARE(shown(row("(union)U")),
                 QStringList({"char c|b|00000001", "signed short s|25442|00000001",
                              "signed long i|1701077858|00000001"}));
    }

    // A click selects the row's bytes: a root row the whole definition, a
    // member all its elements.
    void aClickSelectsTheRowsBytes_data()
    {
        QTest::addColumn<QStringList>("path");
        QTest::addColumn<qint64>("start");
        QTest::addColumn<qint64>("length");
        QTest::newRow("root") << QStringList({"T"}) << qint64(3) << qint64(12);
        QTest::newRow("array member") << QStringList({"T", "signed short w[4]"}) << qint64(7) << qint64(8);
        QTest::newRow("element") << QStringList({"T", "signed short w[4]", "w[2]"}) << qint64(11) << qint64(2);
    }
    void aClickSelectsTheRowsBytes()
    {
        QFETCH(QStringList, path);
        QFETCH(qint64, start);
        QFETCH(qint64, length);
        CChildFrame* child = open("data.bin", QByteArray(64, 'x'));
        importText("struct T { int v; short w[4]; };");
        model(child).setCaretAndSelection(3, 3, -1);
        QModelIndex index;
        for (const QString& label : path) {
            index = row(label, index);
            treeView()->expand(index);
        }
        click(index);
        QCOMPARE(model(child).selectionStart(), start);
        QCOMPARE(model(child).selectionLength(), length);
    }

    // Only a scalar row opens an editor on a double click.
    void aDoubleClickEditsScalarRowsOnly_data()
    {
        QTest::addColumn<QStringList>("path");
        QTest::addColumn<bool>("edits");
        QTest::newRow("scalar member") << QStringList({"R", "signed long v"}) << true;
        QTest::newRow("element") << QStringList({"R", "char arr[3]", "arr[1]"}) << true;
        QTest::newRow("array member") << QStringList({"R", "char arr[3]"}) << false;
        QTest::newRow("structure member") << QStringList({"R", "Inner in"}) << false;
        QTest::newRow("root") << QStringList({"R"}) << false;
    }
    void aDoubleClickEditsScalarRowsOnly()
    {
        QFETCH(QStringList, path);
        QFETCH(bool, edits);
        open("data.bin", QByteArray(64, '\1'));
        importText("struct Inner { char x; };\nstruct R { int v; char arr[3]; struct Inner in; };");
        QModelIndex index;
        for (const QString& label : path) {
            index = row(label, index);
            treeView()->expand(index);
        }
        QVERIFY(index.isValid());
        doubleClick(index);
        QCOMPARE(editor() != nullptr, edits);
    }

    // Click, double click, type, Enter: the value's bytes are overwritten in
    // place, and one undo takes them back.
    void anEditWritesTheValueAsOneUndoStep()
    {
        CChildFrame* child = open("data.bin", QByteArray::fromHex("aabbccddeeff0011"));
        importText("struct E { short h; int v; };");
        model(child).setCaretAndSelection(1, 1, -1);
        const QModelIndex v = row("signed long v", row("E"));
        click(v);
        doubleClick(v);
        QLineEdit* line = editor();
        QVERIFY(line != nullptr);
        line->setText(QStringLiteral("258"));
        QTest::keyClick(line, Qt::Key_Return);
        // The editor hands its text over on the next turn of the event loop.
        QTRY_VERIFY(editor() == nullptr);
        QByteArray bytes(8, '\0');
        QVERIFY(model(child).readRange(reinterpret_cast<uint8_t*>(bytes.data()), 8, 0));
        QCOMPARE(bytes.toHex(), QByteArray("aabbcc0201000011"));
        // The written bytes are the selection now, and the pane lies over them.
        QCOMPARE(model(child).selectionStart(), qint64(3));
        QCOMPARE(shown(row("E")).first(), QStringLiteral("signed short h|258|00000003"));

        command(cmd::Undo)->trigger();
        QVERIFY(model(child).readRange(reinterpret_cast<uint8_t*>(bytes.data()), 8, 0));
        QCOMPARE(bytes.toHex(), QByteArray("aabbccddeeff0011"));
        QVERIFY(!model(child).canUndo());
    }

    // Export to a name without extension writes .dkst2; clearing and
    // importing that file gives the same rows.
    void exportThenImportGivesTheSameDefinitions()
    {
        importText("struct Outer { struct Inner { short x; } in; int n[2][2]; };\n"
                   "union Choice { char c; struct Outer o; };\n");
        const QStringList before = allLabels();
        QVERIFY(before.size() > 8);
        const QString path = m_dir.filePath(QStringLiteral("library"));
        m_files->answer(path);
        structureCommand(cmd::ExportStructure)->trigger();
        QVERIFY(QFile::exists(path + QStringLiteral(".dkst2")));

        clearStructures();
        QCOMPARE(rows()->rowCount(), 0);
        m_files->answer(path + QStringLiteral(".dkst2"));
        structureCommand(cmd::ImportStructure)->trigger();
        QCOMPARE(allLabels(), before);
        QVERIFY(m_messages->shown.empty());
    }

    // The extension added to a typed name may name a file that exists: that
    // replacement is asked about, and No keeps the file.
    void anAddedExtensionAsksBeforeReplacing()
    {
        const QString path = m_dir.filePath(QStringLiteral("replaced"));
        const QString written = path + QStringLiteral(".dkst2");
        importText("struct A { char a; };");
        m_files->answer(path);
        structureCommand(cmd::ExportStructure)->trigger();
        const QByteArray first = readFile(written);
        QVERIFY(!first.isEmpty());
        QVERIFY(m_messages->shown.empty());

        clearStructures();
        importText("struct B { int b; };");
        m_files->answer(path);
        m_messages->answer(MsgResultNo);
        structureCommand(cmd::ExportStructure)->trigger();
        QCOMPARE(m_messages->shown.size(), size_t(1));
        QVERIFY(QString::fromStdString(m_messages->shown[0].text).contains(written));
        QCOMPARE(readFile(written), first);

        m_files->answer(path);
        m_messages->answer(MsgResultYes);
        structureCommand(cmd::ExportStructure)->trigger();
        QCOMPARE(m_messages->shown.size(), size_t(2));
        QVERIFY(readFile(written) != first);
    }

    // A file that cannot be read or written is reported, and nothing changes.
    void fileFailuresAreReported_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("import") << cmd::ImportStructure << "missing.dkst2" << "无法打开文件.";
        QTest::newRow("export") << cmd::ExportStructure << "no/such/folder/out.dkst2" << "无法创建文件.";
    }
    void fileFailuresAreReported()
    {
        QFETCH(int, command);
        QFETCH(QString, name);
        QFETCH(QString, message);
        importText("struct Kept { char k; };");
        m_files->answer(m_dir.filePath(name));
        structureCommand(command)->trigger();
        QCOMPARE(m_messages->shown.size(), size_t(1));
        QCOMPARE(QString::fromStdString(m_messages->shown[0].text), message);
        QCOMPARE(allLabels(), QStringList({"Kept", "  char k"}));
        QVERIFY(!QFile::exists(m_dir.filePath(name)));
    }

    // Edit opens the editor on the definition of the selected row, found
    // from a row nested below it; add opens it too. The rows are made again
    // once it has closed.
    void editAndAddOpenTheEditor()
    {
        open("data.bin", QByteArray(16, '\0'));
        importText("struct A { char a; };\nstruct B { struct A inner; int b; };\n");
        const QStringList before = allLabels();
        const QModelIndex inner = row("A inner", row("B"));
        treeView()->expand(inner);
        click(row("char a", inner));
        QString edited;
        ModalDriver editor([&edited](QDialog* dialog) {
            edited = control<QTreeWidget>(dialog, 1091)->topLevelItem(0)->text(0);
            QTest::mouseClick(control<QAbstractButton>(dialog, 2), Qt::LeftButton);
        });
        structureCommand(cmd::EditStructure)->trigger();
        QCOMPARE(editor.opened, 1);
        QVERIFY(!editor.leftOpen);
        QCOMPARE(edited, QStringLiteral("B"));
        QCOMPARE(allLabels(), before);

        ModalDriver adder([](QDialog* dialog) {
            QTest::mouseClick(control<QAbstractButton>(dialog, 2), Qt::LeftButton);
        });
        structureCommand(cmd::AddStructure)->trigger();
        QCOMPARE(adder.opened, 1);
        QVERIFY(!adder.leftOpen);
        QCOMPARE(allLabels(), before);
    }

    // Edit and delete act on the definition of the selected row, found from
    // any row below it; without a selection they are disabled.
    void deleteRemovesTheSelectedRowsDefinition()
    {
        open("data.bin", QByteArray(16, '\0'));
        importText("struct A { char a; };\nstruct B { struct A inner; int b; };\n");
        QVERIFY(!structureCommand(cmd::EditStructure)->isEnabled());
        QVERIFY(!structureCommand(cmd::DeleteStructure)->isEnabled());
        const QModelIndex inner = row("A inner", row("B"));
        treeView()->expand(inner);
        click(row("char a", inner));
        QVERIFY(structureCommand(cmd::EditStructure)->isEnabled());
        QVERIFY(structureCommand(cmd::DeleteStructure)->isEnabled());
        structureCommand(cmd::DeleteStructure)->trigger();
        QCOMPARE(allLabels(), QStringList({"A", "  char a"}));
        QVERIFY(!structureCommand(cmd::DeleteStructure)->isEnabled());
    }

    // The right button offers the six commands as the menu 结构.
    void theContextMenuOffersTheCommands()
    {
        importText("struct A { char a; };");
        click(row("A"));
        QStringList entries;
        QTimer::singleShot(0, this, [&entries] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr)
                return;
            for (QAction* action : menu->actions())
                entries << (action->isSeparator() ? QStringLiteral("-")
                                                  : action->text() + (action->isEnabled() ? "" : " (off)"));
            menu->close();
        });
        QTest::mouseClick(treeView()->viewport(), Qt::RightButton, {}, centreOf(row("A")));
        QCOMPARE(entries, QStringList({"加结构(&A)", "编辑结构(&E)", "删除结构(&D)", "-", "输入表结构(&I)",
                                       "输出结构(&X)", "-", "结构清除(&C)"}));
    }

    // A million elements: the element rows are counted, not made; scrolling
    // to the end shows the last element at its offset.
    void aMillionElementsShowAndScroll()
    {
        CChildFrame* child = open("data.bin", QByteArray(64, '\0'));
        importText("struct Big { char tag; int big[1000000]; };");
        model(child).setCaretAndSelection(5, 5, -1);
        const QModelIndex big = row("signed long big[1000000]", row("Big"));
        treeView()->expand(big);
        QCOMPARE(rows()->rowCount(big), 1000000);
        treeView()->scrollToBottom();
        QCoreApplication::processEvents();
        const QModelIndex last = treeView()->indexAt(QPoint(4, treeView()->viewport()->height() - 4));
        QCOMPARE(last.data().toString(), QStringLiteral("big[999999]"));
        QCOMPARE(last.siblingAtColumn(StructureTreeModel::OffsetColumn).data().toString(),
                 QString::asprintf("%08llX", 5 + 1 + 4 * 999999LL));
        QCOMPARE(last.siblingAtColumn(StructureTreeModel::ValueColumn).data().toString(), QStringLiteral("N/A"));
        // A node for the definition, the array member and nothing per element.
        QVERIFY(rows()->tree().madeNodes() <= 3);
    }

    // The last bytes of a 100 GiB sparse file: the caret goes to the end with
    // the keys, and the structure laid four bytes before it reads them.
    void aValueAtTheEndOfAHugeFile()
    {
        const QString path = m_dir.filePath(QStringLiteral("huge.bin"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.resize(100 * kGiB));
            QVERIFY(file.seek(100 * kGiB - 4));
            QCOMPARE(file.write(QByteArray::fromHex("78563412")), qint64(4));
        }
        CChildFrame* child = m_app->openDocumentFile(path);
        QVERIFY(child != nullptr);
        importText("struct Tail { int v; int after; };");
        HexEditCtrl* view = hexView(child);
        view->setFocus();
        QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(view, Qt::Key_Left);
        QCOMPARE(model(child).caret(), 100 * kGiB - 4);
        QCOMPARE(shown(row("Tail")), QStringList({"signed long v|305419896|18FFFFFFFC", "signed long after|N/A|1900000000"}));
    }
};

DRAVIK_GUI_TEST_MAIN(StructurePaneTest)
#include "tst_structurepane.moc"
