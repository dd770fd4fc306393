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

#include <new>

namespace viewer::dxf {
namespace {

// Where GDAL finds the bytes: the reader's own, not the file's name again.
constexpr char kDrawingPath[] = "/vsimem/parcelio-drawing.dxf";

// GDAL's reader of text DXF never comes back from a CR followed by a NUL byte
// or by the end of the file; a NUL does not belong in a text DXF, which is
// refused, and a file cut after a CR is given to GDAL without it.
bool StallsGdal(std::string_view bytes)
{
    return !IsBinaryDxf(bytes) && bytes.find(std::string_view("\r\0", 2)) != std::string_view::npos;
}

// GDAL's complaints are not the user's: they are counted, and a drawing that
// drew fewer features for them says so. A fatal one is an allocation that
// failed, which ends the reading as new's failing does.
void CountFailure(CPLErr level, CPLErrorNum, const char*)
{
    if (level == CE_Fatal && std::get_new_handler())
        std::get_new_handler()();
    if (level >= CE_Failure)
        ++*static_cast<int*>(CPLGetErrorHandlerUserData());
}

// The bytes as GDAL reads them, while this lives: the drawing's own up to its
// end of file, or a patched copy of them.
class GdalFile {
public:
    GdalFile(std::string_view bytes, const Survey& survey)
    {
        bytes = bytes.substr(0, survey.end);
        if (NeedsPatch(survey)) {
            text_ = PatchedDxf(bytes, survey);
            bytes = text_;
        }
        VSIFCloseL(VSIFileFromMemBuffer(kDrawingPath, reinterpret_cast<GByte*>(const_cast<char*>(bytes.data())),
                                        bytes.size(), FALSE));
    }
    ~GdalFile() { VSIUnlink(kDrawingPath); }
    GdalFile(const GdalFile&) = delete;
    GdalFile& operator=(const GdalFile&) = delete;

private:
    std::string text_;
};

}  // namespace

ReadEnd ReadDxfDrawing(std::string_view bytes, DrawingSink& sink)
{
    const Survey survey = SurveyDxf(bytes);
    if (StallsGdal(bytes.substr(0, survey.end)))
        return ReadEnd::Unreadable;
    const GdalFile file(bytes, survey);
    static const bool registered = (RegisterOGRDXF(), true);
    (void)registered;

    int failures = 0;
    CPLPushErrorHandlerEx(CountFailure, &failures);
    CPLSetThreadLocalConfigOption("DXF_ENCODING", survey.encoding.empty() ? nullptr : survey.encoding.c_str());
    // Each entity of a block on its own, in its own style.
    CPLSetThreadLocalConfigOption("DXF_MERGE_BLOCK_GEOMETRIES", "FALSE");
    const char* const drivers[] = {"DXF", nullptr};
    GDALDatasetUniquePtr dataset(
        GDALDataset::Open(kDrawingPath, GDAL_OF_VECTOR | GDAL_OF_READONLY, drivers, nullptr, nullptr));
    const bool opened = dataset != nullptr;
    if (opened)
        DrawFeatures(*dataset, survey.windows1252, sink);
    dataset.reset();
    CPLSetThreadLocalConfigOption("DXF_MERGE_BLOCK_GEOMETRIES", nullptr);
    CPLSetThreadLocalConfigOption("DXF_ENCODING", nullptr);
    CPLPopErrorHandler();
    // A drawing that GDAL cannot open may be cut before its entities.
    if (!opened)
        return survey.cut ? ReadEnd::Cut : ReadEnd::Unreadable;
    return failures > 0 || !survey.ended ? ReadEnd::Cut : ReadEnd::Whole;
}

}  // namespace viewer::dxf
