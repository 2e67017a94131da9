// The structure editor as a user meets it through the structure pane's
// entry point: adding, saving, deleting definitions, adding members (arrays,
// refusals, the containment check), the pack and kind lists, importing a
// header through the file chooser; and the alignment and rename questions a
// header import asks through the program's dialogs.

// own
#include "app/dravikapp.h"
#include "app/frame/mainframe.h"
#include "resources/messageids.h"
#include "resources/stringtable.h"
#include "structures/structmember.h"
#include "structures/typeregistry.h"
#include "structures/ui/structureeditor.h"
#include "tests/gui/guitestsupport.h"

// Qt
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

// standard
#include <functional>
#include <memory>
#include <vector>

namespace {

// All tests share this registry with the editor, so definitions added here through addDefinition
// appear in the editor's lists. init and cleanup empty it so that no test sees another test's
// definitions.
TypeRegistry& registry() { return sharedTypeRegistry(); }

// Id 2 closes the editor in every test, 1 confirms a question dialog, and in the editor 1 adds a
// definition. The other ids are looked up the same way through control.
void click(QWidget* dialog, int id) { QTest::mouseClick(control<QAbstractButton>(dialog, id), Qt::LeftButton); }

// Replaces a field's text by typing, as a user does.
void typeInto(QWidget* dialog, int id, const QString& text)
{
    // Everything is selected and then deleted, so the new text replaces the old text instead of
    // being appended to it. When text is empty the field is left blank, which is how the tests ask
    // for an unnamed definition.
    QLineEdit* field = control<QLineEdit>(dialog, id);
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

void choose(QWidget* dialog, int id, const QString& text)
{
    QComboBox* list = control<QComboBox>(dialog, id);
    // findText gives -1 when no entry matches. Setting that index would quietly clear the list
    // rather than choose anything, so a missing entry stops the run instead.
    const int index = list->findText(text);
    if (index < 0)
        qFatal("no entry %s in list %d", qPrintable(text), id);
    list->setCurrentIndex(index);
}

// The texts of a tree's items, depth first, indented by level.
QStringList treeTexts(QWidget* dialog, int id)
{
    QStringList texts;
    // The lambda calls itself, so it is stored in a std::function. For example, Second with its
    // nested Inner gives "Second" and then "  Inner", two spaces for each level.
    std::function<void(QTreeWidgetItem*, int)> add = [&](QTreeWidgetItem* item, int depth) {
        texts << QString(depth * 2, u' ') + item->text(0);
        for (int i = 0; i < item->childCount(); ++i)
            add(item->child(i), depth + 1);
    };
    QTreeWidget* tree = control<QTreeWidget>(dialog, id);
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        add(tree->topLevelItem(i), 0);
    return texts;
}

QStringList userTypeEntries(QWidget* dialog)
{
    QComboBox* list = control<QComboBox>(dialog, 1027);
    QStringList entries;
    // List 1027 holds the built-in types first, so that many entries are skipped and only the user
    // definitions remain. Nested definitions appear with their qualified name, such as
    // "Second::Inner".
    for (int i = int(registry().builtinTypes().size()); i < list->count(); ++i)
        entries << list->itemText(i);
    return entries;
}

void selectItem(QWidget* dialog, int treeId, const QString& text)
{
    QTreeWidget* tree = control<QTreeWidget>(dialog, treeId);
    // MatchRecursive also searches nested items, and the first exact match becomes current. A
    // missing text stops the run rather than leaving the old selection in place.
    const QList<QTreeWidgetItem*> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    if (found.isEmpty())
        qFatal("no item %s", qPrintable(text));
    tree->setCurrentItem(found.first());
}

TypeNode* addDefinition(const std::string& name, int pack = 1)
{
    auto definition = std::make_unique<TypeNode>(name);
    definition->setPack(pack);
    // The raw pointer is read before the unique_ptr goes to the registry, because the tests then
    // edit the definition through it. A refused name stops the run.
    TypeNode* raw = definition.get();
    if (!registry().addUserType(definition))
        qFatal("cannot add %s", name.c_str());
    return raw;
}

// Acts on the next modal dialog of that object name that comes in front
// (another modal dialog in front is left alone); rejects it if the action
// left it open.
class DialogScript {
public:
    DialogScript(const QString& name, std::function<void(QDialog*)> action) : m_action(std::move(action))
    {
        // An interval of 0 fires on every pass of the event loop. Opening a modal dialog starts a
        // nested loop, so the check keeps running while the click that opened the dialog is still
        // blocked.
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this, name] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // Modal dialogs with other object names, including the editor itself, are skipped and
            // the timer keeps polling.
            if (dialog == nullptr || dialog->objectName() != name)
                return;
            // The timer is stopped before the action runs, so each script handles exactly one
            // dialog, even if the action opens the same kind of dialog again.
            m_timer.stop();
            ++opened;
            m_action(dialog);
            // If the action left the dialog open, rejecting it ends its nested loop so the blocked
            // click can return. leftOpen records that this happened so the test can check it.
            if (dialog->isVisible()) {
                leftOpen = true;
                dialog->reject();
            }
        });
        m_timer.start();
    }
    // This counts 0 or 1, because the timer stops at the first match.
    int opened = 0;
    bool leftOpen = false;

private:
    std::function<void(QDialog*)> m_action;
    QTimer m_timer;
};

// The text defines a struct with a nested union and a typedef'd struct. The import shows the
// definitions Header, Header::Value and tagEntry. Entry is found under its typedef name, and its
// int plus short is 6 bytes, padded to 8 with the 4-byte pack.
const char* const kTwoDefinitions =
    "struct Header {\n"
    "    char tag[4];\n"
    "    union Value {\n"
    "        int number;\n"
    "        char bytes[4];\n"
    "    };\n"
    "    union Value value;\n"
    "    short count;\n"
    "};\n"
    "typedef struct tagEntry {\n"
    "    int offset;\n"
    "    short size;\n"
    "} Entry;\n";

}  // namespace

class StructureEditorTest : public QObject {
    Q_OBJECT
private:
    // This directory holds the headers the tests write and hand to the file chooser.
    QTemporaryDir m_dir;
    std::unique_ptr<CDravikApp> m_app;
    // This records each message the program shows, with its text and title, in the order shown. It
    // is rebuilt in init, so every test starts with none.
    std::unique_ptr<ScriptedMessages> m_messages;

    // Opens the editor on edited as the structure pane does and lets action
    // work it; true when the editor opened once and the action closed it.
    bool runEditor(TypeNode* edited, const std::function<void(QDialog*)>& action)
    {
        // The driver works the editor's modal dialog while execStructureEditor blocks. Its counts
        // decide the result: exactly one opening, and nothing left for the driver to close.
        ModalDriver driver(action);
        execStructureEditor(m_app->mainFrame(), edited);
        return driver.opened == 1 && !driver.leftOpen;
    }

    std::vector<std::string> shownTexts() const
    {
        // Only the texts are kept, in the order they were shown, so comparing whole vectors checks
        // both the count and the order of the messages.
        std::vector<std::string> texts;
        for (const ScriptedMessages::Shown& shown : m_messages->shown)
            texts.push_back(shown.text);
        return texts;
    }

private slots:
    void init()
    {
        // The registry outlives each program instance, so it is emptied before the start as well
        // as after the end.
        registry().clearUserTypes();
        m_app = startTestProgram("/dravik-test-structeditor-none");
        m_messages = std::make_unique<ScriptedMessages>();
    }
    void cleanup()
    {
        // The message script is dropped before the program that shows messages through it.
        m_messages.reset();
        m_app.reset();
        registry().clearUserTypes();
    }

    void openingShowsTheEditedDefinition()
    {
        addDefinition("First");
        TypeNode* second = addDefinition("Second", 4);
        second->addNested(std::make_unique<TypeNode>("Inner"));
        QVERIFY(runEditor(second, [](QDialog* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("结构"));
            // Tree 1077 lists every definition with its nested ones, while 1091 shows only the
            // edited definition and its members.
            QCOMPARE(treeTexts(dialog, 1077), (QStringList{"First", "Second", "  Inner"}));
            QCOMPARE(userTypeEntries(dialog), (QStringList{"First", "Second", "Second::Inner"}));
            QCOMPARE(control<QComboBox>(dialog, 1027)->currentIndex(), 0);
            QCOMPARE(control<QLineEdit>(dialog, 1100)->text(), QStringLiteral("Second"));
            QCOMPARE(control<QComboBox>(dialog, 1093)->currentText(), QStringLiteral("4字节"));
            QCOMPARE(control<QComboBox>(dialog, 1080)->currentText(), QStringLiteral("struct"));
            QVERIFY(!control<QComboBox>(dialog, 1083)->isEnabled());
            // The array checkbox is off, so the dimension-count list and fields 1003 to 1007 all
            // start disabled.
            for (int id = 1003; id <= 1007; ++id)
                QVERIFY(!control<QLineEdit>(dialog, id)->isEnabled());
            click(dialog, 2);
        }));
        // Without an edited definition the first one is shown.
        QVERIFY(runEditor(nullptr, [](QDialog* dialog) {
            QCOMPARE(treeTexts(dialog, 1091), QStringList{"First"});
            click(dialog, 2);
        }));
    }

    void addStructureNamesEmptyNamesNewInTurn()
    {
        QVERIFY(runEditor(nullptr, [](QDialog* dialog) {
            QVERIFY(treeTexts(dialog, 1077).isEmpty());
            for (int i = 0; i < 2; ++i) {
                // An empty name makes add invent one. The numbers go up with each addition: New0,
                // then New1.
                typeInto(dialog, 1100, QString());
                click(dialog, 1);
            }
            QCOMPARE(treeTexts(dialog, 1077), (QStringList{"New0", "New1"}));
            QCOMPARE(userTypeEntries(dialog), (QStringList{"New0", "New1"}));
            QCOMPARE(treeTexts(dialog, 1091), QStringList{"New1"});
            QCOMPARE(control<QLineEdit>(dialog, 1100)->text(), QStringLiteral("New1"));
            // The name field now holds a taken name.
            click(dialog, 1);
            click(dialog, 2);
        }));
        QCOMPARE(shownTexts(), std::vector<std::string>{loadString(msg::StructureNameExists)});
        QCOMPARE(m_messages->shown[0].title, std::string("Warning"));
        QCOMPARE(registry().userTypes().size(), size_t(2));
    }

    void saveUnderAnotherDefinitionsNameIsRefused()
    {
        TypeNode* edited = addDefinition("A");
        addDefinition("B");
        QVERIFY(runEditor(edited, [](QDialog* dialog) {
            typeInto(dialog, 1100, QStringLiteral("B"));
            // B already belongs to another definition, so saving is refused with a message and the
            // tree keeps A and B.
            click(dialog, 1013);
            QCOMPARE(treeTexts(dialog, 1077), (QStringList{"A", "B"}));
            // Its own name with another pack is saved.
            typeInto(dialog, 1100, QStringLiteral("A"));
            choose(dialog, 1093, QStringLiteral("2字节"));
            click(dialog, 1013);
            // A new name renames the tree items and the member-type entry.
            typeInto(dialog, 1100, QStringLiteral("Renamed"));
            click(dialog, 1013);
            QCOMPARE(treeTexts(dialog, 1077), (QStringList{"Renamed", "B"}));
            QCOMPARE(treeTexts(dialog, 1091), QStringList{"Renamed"});
            QCOMPARE(userTypeEntries(dialog), (QStringList{"Renamed", "B"}));
            click(dialog, 2);
        }));
        QCOMPARE(shownTexts(), std::vector<std::string>{loadString(msg::StructureNameExists)});
        QCOMPARE(edited->name(), std::string("Renamed"));
        QCOMPARE(edited->pack(), 2);
        QCOMPARE(registry().findType("Renamed"), edited);
        QCOMPARE(registry().findType("A"), static_cast<TypeNode*>(nullptr));
    }

    void saveRefusesAnEmptyNameAndAKindChange()
    {
        TypeNode* edited = addDefinition("A");
        QVERIFY(runEditor(edited, [](QDialog* dialog) {
            // A name of spaces alone counts as empty and gets EnterStructureName.
            typeInto(dialog, 1100, QStringLiteral("   "));
            click(dialog, 1013);
            typeInto(dialog, 1100, QStringLiteral("A"));
            choose(dialog, 1080, QStringLiteral("union"));
            click(dialog, 1013);
            // After the kind change is refused, the kind list goes back to struct and the pack
            // list is enabled again, as it is for a struct.
            QCOMPARE(control<QComboBox>(dialog, 1080)->currentText(), QStringLiteral("struct"));
            QVERIFY(control<QComboBox>(dialog, 1093)->isEnabled());
            click(dialog, 2);
        }));
        QCOMPARE(shownTexts(), (std::vector<std::string>{loadString(msg::EnterStructureName),
                                                         loadString(msg::CannotChangeStructureKind)}));
        QVERIFY(!edited->isUnion());
    }

    void packListGivesAndShowsThePack_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("pack");
        // Each row names a pack entry and the number of bytes saved for it.
        QTest::newRow("8") << QStringLiteral("8字节") << 8;
        QTest::newRow("16") << QStringLiteral("16字节") << 16;
    }
    void packListGivesAndShowsThePack()
    {
        QFETCH(QString, entry);
        QFETCH(int, pack);
        TypeNode* edited = addDefinition("P");
        QVERIFY(runEditor(edited, [&](QDialog* dialog) {
            choose(dialog, 1093, entry);
            click(dialog, 1013);
            click(dialog, 2);
        }));
        QCOMPARE(edited->pack(), pack);
        // Shown again on the next opening.
        edited->setPack(1);
        QVERIFY(runEditor(edited, [&](QDialog* dialog) {
            QCOMPARE(control<QComboBox>(dialog, 1093)->currentText(), QStringLiteral("1字节"));
            click(dialog, 2);
        }));
        edited->setPack(pack);
        QVERIFY(runEditor(edited, [&](QDialog* dialog) {
            QCOMPARE(control<QComboBox>(dialog, 1093)->currentText(), entry);
            click(dialog, 2);
        }));
    }

    void unionKindDisablesThePackList()
    {
        QVERIFY(runEditor(nullptr, [](QDialog* dialog) {
            QComboBox* pack = control<QComboBox>(dialog, 1093);
            QVERIFY(pack->isEnabled());
            // Choosing union disables the pack list at once, before anything is added. It stays
            // disabled for the new definition U and comes back when struct is chosen.
            choose(dialog, 1080, QStringLiteral("union"));
            QVERIFY(!pack->isEnabled());
            typeInto(dialog, 1100, QStringLiteral("U"));
            click(dialog, 1);
            QVERIFY(!pack->isEnabled());
            choose(dialog, 1080, QStringLiteral("struct"));
            QVERIFY(pack->isEnabled());
            click(dialog, 2);
        }));
        QVERIFY(registry().findType("U")->isUnion());
    }

    void selfContainingMemberIsRefusedWithItsPath()
    {
        TypeNode* edited = addDefinition("S");
        QVERIFY(runEditor(edited, [](QDialog* dialog) {
            typeInto(dialog, 1049, QStringLiteral("me"));
            // S as the type of its own member is refused. The error names the containment path
            // "S->S", and S keeps no members.
            choose(dialog, 1027, QStringLiteral("S"));
            click(dialog, 1055);
            QCOMPARE(treeTexts(dialog, 1091), QStringList{"S"});
            click(dialog, 2);
        }));
        QCOMPARE(shownTexts(), std::vector<std::string>{"Rotate path:\nS->S"});
        QCOMPARE(m_messages->shown[0].title, std::string("Error"));
        QVERIFY(edited->members().empty());
    }

    void arrayMemberTakesTheCountedFields()
    {
        TypeNode* edited = addDefinition("S");
        QVERIFY(runEditor(edited, [](QDialog* dialog) {
            click(dialog, 1095);
            QVERIFY(control<QComboBox>(dialog, 1083)->isEnabled());
            // With a dimension count of 2, only the first two dimension fields are enabled, so
            // field 1005 stays off.
            choose(dialog, 1083, QStringLiteral("2"));
            QVERIFY(control<QLineEdit>(dialog, 1004)->isEnabled());
            QVERIFY(!control<QLineEdit>(dialog, 1005)->isEnabled());
            typeInto(dialog, 1003, QStringLiteral("3"));
            // The 0 typed here is shown and stored as 1, giving char grid[3][1]. The size is then
            // 3 × 1 × 1 = 3.
            typeInto(dialog, 1004, QStringLiteral("0"));
            typeInto(dialog, 1049, QStringLiteral("grid"));
            choose(dialog, 1027, QStringLiteral("char"));
            click(dialog, 1055);
            QCOMPARE(treeTexts(dialog, 1091), (QStringList{"S", "  char grid[3][1]"}));
            // The same name again is refused.
            click(dialog, 1055);
            // Unchecking the array box disables the dimension count and the dimension fields
            // again.
            click(dialog, 1095);
            QVERIFY(!control<QLineEdit>(dialog, 1003)->isEnabled());
            QVERIFY(!control<QComboBox>(dialog, 1083)->isEnabled());
            click(dialog, 2);
        }));
        QCOMPARE(shownTexts(), std::vector<std::string>{loadString(msg::MemberNameExists)});
        QCOMPARE(m_messages->shown[0].title, std::string("Error"));
        QCOMPARE(edited->members().size(), size_t(1));
        const StructMember& grid = *edited->members()[0];
        QCOMPARE(grid.dimensionCount(), 2);
        QCOMPARE(grid.dimension(0), 3);
        QCOMPARE(grid.dimension(1), 1);
        // Laid out when the editor closed.
        QCOMPARE(edited->size(), 3);
    }

    void membersMoveAndGoAndFillTheFieldsOnDoubleClick()
    {
        TypeNode* edited = addDefinition("S");
        QVERIFY(runEditor(edited, [](QDialog* dialog) {
            for (const char* name : {"a", "b", "c"}) {
                // No member type is chosen here, so each member gets the list's first entry, shown
                // as "unsigned byte".
                typeInto(dialog, 1049, QString::fromLatin1(name));
                click(dialog, 1055);
            }
            selectItem(dialog, 1091, QStringLiteral("unsigned byte a"));
            // Two clicks move a from first to last, past b and then past c.
            click(dialog, 1092);
            click(dialog, 1092);
            QCOMPARE(treeTexts(dialog, 1091),
                     (QStringList{"S", "  unsigned byte b", "  unsigned byte c", "  unsigned byte a"}));
            click(dialog, 1087);
            QCOMPARE(control<QTreeWidget>(dialog, 1091)->currentItem()->text(0), QStringLiteral("unsigned byte a"));
            // This removes the current member, a, leaving b and c both in the tree and in the
            // definition.
            click(dialog, 1089);
            QCOMPARE(treeTexts(dialog, 1091), (QStringList{"S", "  unsigned byte b", "  unsigned byte c"}));
            click(dialog, 2);
        }));
        std::vector<std::string> names;
        for (const auto& member : edited->members())
            names.push_back(member->name());
        QCOMPARE(names, (std::vector<std::string>{"b", "c"}));

        // The second member, c, is given dimension values 2 and 5, so that the double click has
        // array fields to fill in.
        edited->members()[1]->setDimensions(1, std::vector<int>{2, 5});
        QVERIFY(runEditor(edited, [](QDialog* dialog) {
            QTreeWidget* members = control<QTreeWidget>(dialog, 1091);
            QTreeWidgetItem* item = members->topLevelItem(0)->child(1);
            const QPoint where = members->visualItemRect(item).center();
            // The plain click first makes the member the current item. The double click then
            // copies its name, type and dimensions into the fields.
            QTest::mouseClick(members->viewport(), Qt::LeftButton, {}, where);
            QTest::mouseDClick(members->viewport(), Qt::LeftButton, {}, where);
            QCOMPARE(control<QLineEdit>(dialog, 1049)->text(), QStringLiteral("c"));
            QCOMPARE(control<QComboBox>(dialog, 1027)->currentText(), QStringLiteral("unsigned byte"));
            QVERIFY(control<QCheckBox>(dialog, 1095)->isChecked());
            QCOMPARE(control<QComboBox>(dialog, 1083)->currentText(), QStringLiteral("2"));
            QCOMPARE(control<QLineEdit>(dialog, 1003)->text(), QStringLiteral("2"));
            QCOMPARE(control<QLineEdit>(dialog, 1004)->text(), QStringLiteral("5"));
            QVERIFY(control<QLineEdit>(dialog, 1004)->isEnabled());
            QVERIFY(!control<QLineEdit>(dialog, 1005)->isEnabled());
            click(dialog, 2);
        }));
    }

    void deleteStructureLeavesItsUsersWithoutAType()
    {
        TypeNode* used = addDefinition("Used");
        used->addNested(std::make_unique<TypeNode>("Part"));
        TypeNode* user = addDefinition("User");
        user->addMember(std::make_unique<StructMember>(used));
        user->members()[0]->setName("whole");
        QVERIFY(runEditor(used, [](QDialog* dialog) {
            // Deleting Used also removes its nested Part. User's member keeps its place, but its
            // type now shows as N/A.
            click(dialog, 1096);
            QCOMPARE(treeTexts(dialog, 1077), QStringList{"User"});
            QCOMPARE(userTypeEntries(dialog), QStringList{"User"});
            QCOMPARE(treeTexts(dialog, 1091), (QStringList{"User", "  N/A whole"}));
            click(dialog, 1096);
            QVERIFY(treeTexts(dialog, 1077).isEmpty());
            QVERIFY(treeTexts(dialog, 1091).isEmpty());
            // Nothing left to delete.
            click(dialog, 1096);
            click(dialog, 2);
        }));
        QVERIFY(registry().userTypes().empty());
        QVERIFY(m_messages->shown.empty());
    }

    void importsAHeaderThroughTheFileChooser()
    {
        // The file chooser is answered with the paths queued here, in order. One header is queued,
        // for one import.
        ScriptedFiles files;
        files.answer(writeFile(m_dir.filePath(QStringLiteral("two.h")), kTwoDefinitions));
        TypeNode* kept = addDefinition("Kept");
        QVERIFY(runEditor(kept, [](QDialog* dialog) {
            // Id173 is the alignment question that the import asks before adding anything. Here it
            // chooses 4 bytes and confirms.
            DialogScript alignment(QStringLiteral("id173"), [](QDialog* question) {
                choose(question, 1080, QStringLiteral("4字节"));
                click(question, 1);
            });
            click(dialog, 1112);
            QCOMPARE(alignment.opened, 1);
            QVERIFY(!alignment.leftOpen);
            QCOMPARE(treeTexts(dialog, 1077), (QStringList{"Kept", "Header", "  Value", "tagEntry"}));
            QCOMPARE(userTypeEntries(dialog), (QStringList{"Kept", "Header", "Header::Value", "tagEntry"}));
            QCOMPARE(treeTexts(dialog, 1091), QStringList{"Kept"});
            selectItem(dialog, 1077, QStringLiteral("Header"));
            // The nested union becomes a member type, shown as "(union)Header::Value". The
            // imported Header takes the 4-byte pack from the question.
            QCOMPARE(treeTexts(dialog, 1091), (QStringList{"Header", "  char tag[4]", "  (union)Header::Value value",
                                                           "  signed short count"}));
            QCOMPARE(control<QComboBox>(dialog, 1093)->currentText(), QStringLiteral("4字节"));
            selectItem(dialog, 1077, QStringLiteral("Value"));
            QCOMPARE(control<QComboBox>(dialog, 1080)->currentText(), QStringLiteral("union"));
            QVERIFY(!control<QComboBox>(dialog, 1093)->isEnabled());
            click(dialog, 2);
        }));
        QVERIFY(m_messages->shown.empty());
        QCOMPARE(registry().findType("Entry")->size(), 8);
    }

    void importOfAFileThatIsNotThereReportsIt()
    {
        ScriptedFiles files;
        // The path is in the temporary directory but was never written, so the import reports
        // CannotOpenStructureFile as an error.
        files.answer(m_dir.filePath(QStringLiteral("missing.dkst2")));
        QVERIFY(runEditor(nullptr, [](QDialog* dialog) {
            click(dialog, 1112);
            click(dialog, 2);
        }));
        QCOMPARE(shownTexts(), std::vector<std::string>{loadString(msg::CannotOpenStructureFile)});
        QCOMPARE(m_messages->shown[0].title, std::string("Error"));
    }

    // The import's question (173) offers the compiler's own layout first and
    // the packs after it and opens on the last confirmed choice; Cancel
    // imports nothing and remembers nothing.
    void importDialogOffersTheCompilersLayoutAndCancelImportsNothing()
    {
        ScriptedFiles files;
        // Three answers are queued: one.h for the first run, then two.h for the cancelled run and
        // again for the confirmed one.
        files.answer(writeFile(m_dir.filePath(QStringLiteral("one.h")), "struct One { int a; char b; };\n"));
        const QString two = writeFile(m_dir.filePath(QStringLiteral("two.h")), "struct Two { int a; char b; };\n");
        files.answer(two);
        files.answer(two);
        // Each run records the entry the question opens on in current. For the second and third
        // runs, it checks that the entry is the compiler's own layout, the last one confirmed.
        const auto importWith = [](const QString& pack, int button, bool openedOnCompilers) {
            return [pack, button, openedOnCompilers](QDialog* dialog) {
                QStringList current;
                DialogScript question(QStringLiteral("id173"), [&](QDialog* asked) {
                    QCOMPARE(asked->windowTitle(), QStringLiteral("结构比对"));
                    QComboBox* packs = control<QComboBox>(asked, 1080);
                    QStringList entries;
                    for (int i = 0; i < packs->count(); ++i)
                        entries << packs->itemText(i);
                    QCOMPARE(entries, (QStringList{"编译器默认", "1字节", "2字节", "4字节", "8字节", "16字节"}));
                    current << packs->currentText();
                    choose(asked, 1080, pack);
                    click(asked, button);
                });
                click(dialog, 1112);
                QCOMPARE(question.opened, 1);
                click(dialog, 2);
                // After the first confirmed the compiler's own layout, the
                // others open on it: the cancelled one changed nothing.
                if (openedOnCompilers)
                    QCOMPARE(current, QStringList{QStringLiteral("编译器默认")});
            };
        };
        QVERIFY(runEditor(nullptr, importWith(QStringLiteral("编译器默认"), 1, false)));
        // int a, char b: the compiler pads to the alignment of int.
        QCOMPARE(registry().findType("One")->size(), 8);
        QVERIFY(runEditor(nullptr, importWith(QStringLiteral("2字节"), 2, true)));
        // The cancelled question imported nothing. It also left the remembered choice unchanged,
        // as the third run shows.
        QVERIFY(registry().findType("Two") == nullptr);
        QVERIFY(runEditor(nullptr, importWith(QStringLiteral("2字节"), 1, true)));
        // With the 2-byte pack, 4 + 1 = 5 is padded to 6.
        QCOMPARE(registry().findType("Two")->size(), 6);
    }

    // A header whose definition name is taken asks for a new name; OK with
    // nothing typed keeps asking, Cancel drops the definition.
    void renameQuestionDuringImport_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("definitions");
        // The spaces around Header2 are dropped before the name is used, so the new definition is
        // named Header2.
        QTest::newRow("renamed") << QStringLiteral("  Header2 ") << QStringList{"Header", "Header2"};
        QTest::newRow("cancelled") << QString() << QStringList{"Header"};
    }
    void renameQuestionDuringImport()
    {
        QFETCH(QString, answer);
        QFETCH(QStringList, definitions);
        addDefinition("Header");
        ScriptedFiles files;
        files.answer(writeFile(m_dir.filePath(QStringLiteral("taken.h")), "struct Header { int a; };\n"));
        QVERIFY(runEditor(nullptr, [&](QDialog* dialog) {
            // The alignment question is confirmed on its preselected entry, so that the rename
            // question comes next.
            DialogScript alignment(QStringLiteral("id173"), [](QDialog* question) { click(question, 1); });
            DialogScript rename(QStringLiteral("id130"), [&](QDialog* question) {
                QCOMPARE(question->windowTitle(), QStringLiteral("重命名"));
                QLineEdit* existing = control<QLineEdit>(question, 1010);
                QCOMPARE(existing->text(), QStringLiteral("Header"));
                QVERIFY(existing->isReadOnly());
                QVERIFY(control<QLineEdit>(question, 1100)->text().isEmpty());
                // A name of spaces is not accepted. OK leaves the question open, and the script
                // then either cancels it or types the answer.
                typeInto(question, 1100, QStringLiteral("   "));
                click(question, 1);
                QVERIFY(question->isVisible());
                if (answer.isEmpty()) {
                    click(question, 2);
                    return;
                }
                typeInto(question, 1100, answer);
                click(question, 1);
            });
            click(dialog, 1112);
            // The rename question is asked once, for the one taken name, and the script closes it
            // itself in both rows.
            QCOMPARE(rename.opened, 1);
            QVERIFY(!rename.leftOpen);
            QCOMPARE(treeTexts(dialog, 1077), definitions);
            click(dialog, 2);
        }));
        QStringList names;
        for (const auto& definition : registry().userTypes())
            names << QString::fromStdString(definition->name());
        QCOMPARE(names, definitions);
        QVERIFY(m_messages->shown.empty());
    }
};

DRAVIK_GUI_TEST_MAIN(StructureEditorTest)
#include "tst_structureeditor.moc"
