#pragma once
// Section names of global.ini. Each dialog that remembers its fields keeps
// them in its own section, read when it opens and written when confirmed;
// the keys belong to the dialog's own code.

namespace profile {

inline constexpr const char* SEC_GLOBAL_CFG = "SEC_GLOBAL_CFG";
inline constexpr const char* SEC_WINPOS_CFG = "SEC_WINPOS_CFG";

inline constexpr const char* SEC_DLGEXPORT_CFG = "SEC_DLGEXPORT_CFG";
inline constexpr const char* SEC_DLGEXPORTC_CFG = "SEC_DLGEXPORTC_CFG";
inline constexpr const char* SEC_EXPORTC_CFG = "SEC_EXPORTC_CFG";
inline constexpr const char* SEC_EXPORTJ_CFG = "SEC_EXPORTJ_CFG";
inline constexpr const char* SEC_EXPORTTEXT_CFG = "SEC_EXPORTTEXT_CFG";
inline constexpr const char* SEC_DlgBookmarks_CFG = "SEC_DlgBookmarks_CFG";
inline constexpr const char* SEC_DlgChecksum_CFG = "SEC_DlgChecksum_CFG";
inline constexpr const char* SEC_DLGCOMPARE_CFG = "SEC_DLGCOMPARE_CFG";
inline constexpr const char* SEC_DLGFINDBASE_CFG = "SEC_DLGFINDBASE_CFG";
inline constexpr const char* SEC_DlgFTypeText_CFG = "SEC_DlgFTypeText_CFG";
inline constexpr const char* SEC_DlgFTypeValue_CFG = "SEC_DlgFTypeValue_CFG";
inline constexpr const char* SEC_DlgFindWarn_CFG = "SEC_DlgFindWarn_CFG";
inline constexpr const char* SEC_DlgFindInFiles_CFG = "SEC_DlgFindInFiles_CFG";
inline constexpr const char* SEC_DlgGoto_CFG = "SEC_DlgGoto_CFG";
inline constexpr const char* SEC_DlgGotoSector_CFG = "SEC_DlgGotoSector_CFG";
inline constexpr const char* SEC_DlgInsBlock_CFG = "SEC_DlgInsBlock_CFG";
inline constexpr const char* SEC_DlgSelectBlock_CFG = "SEC_DlgSelectBlock_CFG";
inline constexpr const char* SEC_PAGESETUP_CFG = "SEC_PAGESETUP_CFG";

}  // namespace profile
