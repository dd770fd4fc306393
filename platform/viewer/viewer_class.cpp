// Registers the viewer under its class identifier, so that a dialog template's
// control entry of that identifier creates it. The symbol below is what the
// library's users are linked against, which brings this file in.
#include "platform/viewer/viewer_control.h"

#include <cstdio>

namespace viewer {
namespace {

QWidget* MakeViewer(QWidget& parent, std::optional<std::string_view> stream)
{
    StoredState state;
    if (stream) {
        std::string error;
        std::optional<StoredState> parsed = ParseStoredState(*stream, error);
        if (!parsed) {
            std::fprintf(stderr, "parcelio: viewer control: stored state refused: %s\n", error.c_str());
            return nullptr;
        }
        state = std::move(*parsed);
    }
    return new ViewerControl(&parent, state);
}

}  // namespace
}  // namespace viewer

extern "C" {
extern const bool parcelio_viewer_class_registered;
const bool parcelio_viewer_class_registered =
    (mfc::RegisterControlClass(viewer::kViewerClassId, &viewer::MakeViewer), true);
}
