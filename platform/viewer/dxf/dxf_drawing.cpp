#include "platform/viewer/dxf/dxf_drawing.h"

#include "platform/viewer/dxf/dxf_features.h"
#include "platform/viewer/dxf/dxf_patch.h"
#include "platform/viewer/dxf/dxf_survey.h"
#include "platform/viewer/dxf/dxf_values.h"

#include <cpl_conv.h>
#include <cpl_error.h>
#include <cpl_vsi.h>
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

namespace viewer::dxf {
namespace {

constexpr char kPatchedPath[] = "/vsimem/parcelio-patched.dxf";

// GDAL's reader of text DXF never comes back from a CR followed by a NUL byte
// or by the end of the file; neither belongs in a text DXF, which is refused.
bool StallsGdal(std::string_view bytes)
{
    return !IsBinaryDxf(bytes) && (bytes.find(std::string_view("\r\0", 2)) != std::string_view::npos ||
                                   bytes.ends_with('\r'));
}

// GDAL's complaints are not the user's: they are counted, and a drawing that
// drew fewer features for them says so.
void CountFailure(CPLErr level, CPLErrorNum, const char*)
{
    if (level >= CE_Failure)
        ++*static_cast<int*>(CPLGetErrorHandlerUserData());
}

// The patched copy GDAL reads instead of the file, while it lives.
class PatchedFile {
public:
    PatchedFile(std::string_view bytes, const Survey& survey)
    {
        if (survey.splines.empty())
            return;
        text_ = PatchedDxf(bytes, survey.splines);
        VSIFCloseL(VSIFileFromMemBuffer(kPatchedPath, reinterpret_cast<GByte*>(text_.data()), text_.size(), FALSE));
    }
    ~PatchedFile()
    {
        if (!text_.empty())
            VSIUnlink(kPatchedPath);
    }
    PatchedFile(const PatchedFile&) = delete;
    PatchedFile& operator=(const PatchedFile&) = delete;

    std::string PathFor(const std::string& original) const { return text_.empty() ? original : kPatchedPath; }

private:
    std::string text_;
};

}  // namespace

ReadEnd ReadDxfDrawing(const std::string& path, std::string_view bytes, DrawingSink& sink)
{
    if (StallsGdal(bytes))
        return ReadEnd::Unreadable;
    const Survey survey = SurveyDxf(bytes);
    const PatchedFile patched(bytes, survey);
    static const bool registered = (RegisterOGRDXF(), true);
    (void)registered;

    int failures = 0;
    CPLPushErrorHandlerEx(CountFailure, &failures);
    CPLSetThreadLocalConfigOption("DXF_ENCODING", survey.encoding.empty() ? nullptr : survey.encoding.c_str());
    const char* const drivers[] = {"DXF", nullptr};
    GDALDatasetUniquePtr dataset(GDALDataset::Open(patched.PathFor(path).c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY,
                                                   drivers, nullptr, nullptr));
    const bool opened = dataset != nullptr;
    if (opened)
        DrawFeatures(*dataset, survey.windows1252, sink);
    dataset.reset();
    CPLSetThreadLocalConfigOption("DXF_ENCODING", nullptr);
    CPLPopErrorHandler();
    if (!opened)
        return ReadEnd::Unreadable;
    return failures > 0 || !survey.ended ? ReadEnd::Cut : ReadEnd::Whole;
}

}  // namespace viewer::dxf
