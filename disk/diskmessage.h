#pragma once
// String ids of the messages and job texts of the drive list and the sector
// tools, and DiskMessage: a message a check or a job wants shown, carried back
// to the interface thread instead of being shown where it was found.

// standard
#include <cstdint>
#include <string>

namespace diskmsg {

constexpr int kSetExportFile = 61451;       // "请设置导出的文件."
constexpr int kCannotCreateFile = 61446;    // "无法创建文件."
constexpr int kCannotOpenFile = 61486;      // "无法打开文件'%s'...", the path
constexpr int kNoFreeSpace = 61493;         // "...(需要%I64d的字节).", the bytes needed
constexpr int kUnknownError = 61497;        // "未知的错误！"
constexpr int kChooseDrive = 61505;         // "请选择一个驱动器或磁盘."
constexpr int kDriveEmpty = 61506;          // "该驱动器是空的！"
constexpr int kRestoreRange = 61509;        // "恢复扇区的范围."
constexpr int kStartOutOfRange = 61510;     // "起始扇区是超出范围."
constexpr int kChooseFile = 61511;          // "请选择一个文件."
constexpr int kConfirmRestore = 61512;      // "你真的要恢复的行业吗？"
constexpr int kSameDisk = 61513;            // "源磁盘为目标磁盘是一样的."
constexpr int kZeroCount = 61515;           // "计数被复制的扇区 (%s) 均为零.", the source's device name
constexpr int kCannotOpenDisk = 61518;      // "无法打开磁盘 '%s'.", the device name

// Job titles and their running status texts (one 64-bit count each).
constexpr int kCopyTitle = 61516;
constexpr int kCopyStatus = 61517;
constexpr int kSaveTitle = 61519;
constexpr int kSaveStatus = 61520;
constexpr int kRestoreTitle = 61521;
constexpr int kRestoreStatus = 61522;

// Texts this program adds beside the table's (each falls back to an older
// text while the table lacks it):
// the user may not open the device: "没有权限打开磁盘 '%s'.", the device path;
constexpr int kDiskAccessDenied = 61588;
// a sector could not be read: "无法读取 '%s' 的扇区 %I64d.", the name and sector;
constexpr int kSectorReadFailed = 61589;
// a sector could not be written: "无法写入 '%s' 的扇区 %I64d.", the name and sector.
constexpr int kSectorWriteFailed = 61590;

}  // namespace diskmsg

// A message to show: its text (already formatted) and kind (0 Information,
// 1 Warning, 2 Error). Empty text means nothing to report.
struct DiskMessage {
    int id = 0;
    int kind = 0;
    std::string text;

    bool empty() const { return text.empty(); }
    // The table text of id formatted with the arguments.
    static DiskMessage make(int id, int kind);
    static DiskMessage withText(int id, int kind, const std::string& argument);
    static DiskMessage withCount(int id, int kind, int64_t count);
    // For the texts this program adds: "name" and "sector" fill them; while the
    // table lacks id, fallbackId (with name when it has a placeholder) is used.
    static DiskMessage withNameAndSector(int id, int fallbackId, int kind, const std::string& name, int64_t sector);
};

// Shows the message through ShowMessage (nothing for an empty one); returns its answer.
int showDiskMessage(const DiskMessage& message, unsigned flags = 0);
