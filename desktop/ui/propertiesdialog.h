#pragma once
// PropertiesDialog: "属性" — the facts of one file (path, size, times,
// permissions, owner, group), read-only, and a close button. Shown when no
// file manager shows them. Each value sits in a read-only field named
// "properties<Field>" (propertiesPath, propertiesSize, propertiesModified,
// propertiesAccessed, propertiesChanged, propertiesPermissions,
// propertiesOwner, propertiesGroup), so its text can be selected and copied.
// UI thread only; shown modally.

// own
#include "desktop/fileproperties.h"

// Qt
#include <QDialog>

class PropertiesDialog : public QDialog {
    Q_OBJECT
public:
    PropertiesDialog(const desktop::FileProperties& facts, QWidget* parent);
};
