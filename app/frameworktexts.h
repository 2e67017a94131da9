#pragma once
// Texts of the document framework itself (not of the program's string
// table): the untitled document's name, the save question, the open failure,
// the file dialogs. Each is the Chinese source of an interface translation;
// text() gives it in the interface's language.

// Qt
#include <QCoreApplication>
#include <QString>

namespace framework {
inline constexpr const char* kUntitled = QT_TRANSLATE_NOOP("Framework", "无标题");
// %1: the document's path, or its title when it has no path.
inline constexpr const char* kAskToSave = QT_TRANSLATE_NOOP("Framework", "是否保存对 %1 的更改?");
inline constexpr const char* kOpenFailed = QT_TRANSLATE_NOOP("Framework", "无法打开文档。");
// The open failure with the file (%1) and the reason (%2).
inline constexpr const char* kOpenFailedBecause = QT_TRANSLATE_NOOP("Framework", "无法打开文档。\n\n文件：%1\n原因：%2");
inline constexpr const char* kOpenTitle = QT_TRANSLATE_NOOP("Framework", "打开");
inline constexpr const char* kSaveAsTitle = QT_TRANSLATE_NOOP("Framework", "另存为");
inline constexpr const char* kAllFilesFilter = QT_TRANSLATE_NOOP("Framework", "所有文件 (*)");

inline QString text(const char* source) { return QCoreApplication::translate("Framework", source); }
}  // namespace framework
