// Anchors the dravik_model library, which gathers the subsystem libraries.
