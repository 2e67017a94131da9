#pragma once
// Texts of the document framework itself (not of the program's string
// table): the untitled document's name, the save question, the open failure,
// the file dialogs.

namespace framework {
inline constexpr const char* kUntitled = "无标题";
// %1: the document's path, or its title when it has no path.
inline constexpr const char* kAskToSave = "是否保存对 %1 的更改?";
inline constexpr const char* kOpenFailed = "无法打开文档。";
// The open failure with the file (%1) and the reason (%2).
inline constexpr const char* kOpenFailedBecause = "无法打开文档。\n\n文件：%1\n原因：%2";
inline constexpr const char* kOpenTitle = "打开";
inline constexpr const char* kSaveAsTitle = "另存为";
inline constexpr const char* kAllFilesFilter = "所有文件 (*)";
}  // namespace framework
