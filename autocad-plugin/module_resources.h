// The module's own resources, switched in through the document manager for the
// whole life of each of its dialogs, so that its templates are found before
// the host's of the same number.
#pragma once

// Pushes the module's resource handle; the pop follows at the end of the scope,
// also when it is left by an exception.
class ModuleResourceScope {
public:
    ModuleResourceScope();
    ~ModuleResourceScope();
    ModuleResourceScope(const ModuleResourceScope&) = delete;
    ModuleResourceScope& operator=(const ModuleResourceScope&) = delete;
};
