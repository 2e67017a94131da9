// A user without the right to open a disk: choosing it is refused with a
// message that names the device and says why (not in the group disk), and
// nothing asks for a password. Checked in a child process that gives up root
// for the nobody account before it tries.

// own
#include "disk/drivelist.h"
#include "resources/messageids.h"
#include "tests/disk/loop/loopfixture.h"

// system
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

// standard
#include <algorithm>

namespace {

constexpr uid_t kNobody = 65534;

enum ChildResult { Refused = 0, NotRefused = 1, WrongText = 2, CannotDropRoot = 3 };

// In the child: nobody, with no supplementary groups, then the dialog's check.
int chooseAsNobody(const DriveList& list, int row, const std::string& path)
{
    if (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0
        || ::setresuid(kNobody, kNobody, kNobody) != 0)
        return CannotDropRoot;
    const DriveChoice choice = list.confirm(row);
    if (choice.accepted() || choice.refusal.id != msg::DiskAccessDenied)
        return NotRefused;
    const std::string& text = choice.refusal.text;
    if (text.find(path) == std::string::npos || text.find("disk 组") == std::string::npos)
        return WrongText;
    return Refused;
}

}  // namespace

class LoopAccess : public ::testing::Test, protected LoopTest {};

TEST_F(LoopAccess, AUserOutsideTheDiskGroupIsToldWhy)
{
    SKIP_WITHOUT_LOOP_DEVICES();
    const disktest::LoopDevice* loop = attach("access.img", 1, 64, 512);
    ASSERT_NE(loop, nullptr);
    // Listed before the child drops root, as the dialog lists it on opening.
    const DriveList list = DriveList::discover();
    const auto& items = list.items();
    const auto it = std::find_if(items.begin(), items.end(),
                                 [&](const DriveItem& item) { return item.devicePath == loop->path(); });
    ASSERT_NE(it, items.end());

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        ::_exit(chooseAsNobody(list, static_cast<int>(it - items.begin()), loop->path()));
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), Refused);
}
