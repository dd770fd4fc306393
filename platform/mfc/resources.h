// The program's resources, embedded into the executable as the Qt resource
// folder ":/parcelio/": the resource text "resources.rc" and the files it names.
#pragma once

#include "platform/mfc/dialog_template.h"

#include <QImage>

#include <optional>
#include <string>
#include <string_view>

using HICON = const QImage*;

namespace mfc {

// Read and parsed on first use; a fault is reported on standard error once
// and leaves the set empty, so that dialogs fail to open rather than half-open.
const ResourceSet& AppResources();

// Puts another set in place of the embedded one (tests).
void SetAppResources(ResourceSet set);

// The set in "resources.rc" of a resource folder such as ":/parcelio/"; a fault
// is reported on standard error and gives an empty set.
ResourceSet LoadResourceSet(const std::string& folder);

// The bytes of a file of the current resource handle's folder, else of the
// program's; nothing when neither has it.
std::optional<std::string> ReadResourceFile(std::string_view name);

// Icon or bitmap pictures by resource id, loaded once; null when missing.
HICON LoadIconResource(int id);
const QImage* LoadBitmapResource(int id);

}  // namespace mfc
