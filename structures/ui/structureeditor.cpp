// A stand-in until the editor dialog arrives: it shows nothing and keeps the
// promise of its entry point, every definition resolved and laid out again.

// own
#include "structures/ui/structureeditor.h"
#include "structures/typeregistry.h"

void execStructureEditor(QWidget*, TypeNode*) { sharedTypeRegistry().resolveAndRelayoutAll(); }
