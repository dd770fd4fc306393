/*
 * Writes one set of shapefile layers through shapelib. The files are staged under temporary names
 * by StagedFiles and put in place only when the whole set closes without error. Create makes every
 * layer's .shp, .shx and .dbf, reopens them for update and keeps the handles in layers_. The Write
 * methods append a shape taken from the shared FeatureBuffers together with its row, Mark and
 * TakeBack move every layer to and from a checkpoint, and Close or Discard ends the set. Any
 * failed write, mark or take-back sets writeFailed_, which makes Close discard the staging instead
 * of placing it.
 */
#include "converter/shapefile_set.h"

#include <filesystem>
#include <span>
#include <system_error>

#include "converter/shapelib_hooks.h"
#include "platform/win/paths.h"

namespace quarvex {

namespace {

// What DBFCreate marks a new table with.
constexpr const char* kLanguageDriver = "LDID/87";

// Layer values serve as indexes 0 to kLayerCount - 1, as the loops that cast i back to Layer
// assume.
std::size_t IndexOf(Layer layer) { return static_cast<std::size_t>(layer); }

// A set's files: what a note in a set's folder may name.
const win::SetNames& SetFileNames() {
    // Built once, on first use. The .shp, .shx and .dbf of each layer are the names a rename note
    // may place, and each layer's .cpg is a name it may remove.
    static const win::SetNames names = [] {
        win::SetNames files;
        for (std::size_t i = 0; i < kLayerCount; ++i) {
            const std::string name = InfoOf(static_cast<Layer>(i)).name;
            for (const char* extension : {".shp", ".shx", ".dbf"}) files.placed.push_back(name + extension);
            files.removed.push_back(name + ".cpg");   // a stale code page beside a new table
        }
        return files;
    }();
    return names;
}

}  // namespace

void CompleteInterruptedSets() {
    // The Shape folder itself is completed first, then each folder directly inside it.
    const std::string shapeFolder = win::ResolvePath(kShapeFolder);
    win::CompleteInterruptedRenames(shapeFolder, SetFileNames());
    // A missing or unreadable Shape folder gives an empty listing instead of an exception, and an
    // entry whose type cannot be read is passed over.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(shapeFolder, error))
        if (entry.is_directory(error) && !entry.is_symlink(error))
            win::CompleteInterruptedRenames(entry.path().string(), SetFileNames());
}

std::vector<std::string> UnfinishedNotes() {
    std::vector<std::string> told;
    for (const win::UnfinishedNote& note : win::TakeUnfinishedNotes()) told.push_back(note.path + " (" + note.why + ")");
    return told;
}

bool ShapefileSet::Create(std::string_view folder, const AttributeSchema& schema, CreateFailure& failure) {
    // An open set is closed first, and so put in place if it is whole. The flag is then cleared so
    // that set's failures do not spoil this one.
    Close();
    writeFailed_ = false;
    const std::string hostFolder = win::ResolvePath(folder);
    // The guard lasts to the end of Create, covering the creation of every layer.
    const StagedFiles::Creating creating(staged_);
    for (std::size_t i = 0; i < kLayerCount; ++i) {
        const Layer layer = static_cast<Layer>(i);
        const std::string base = hostFolder + "/" + InfoOf(layer).name;
        if (!CreateLayer(base, layer, schema.Of(layer), failure.file)) {
            // The refusal is read before Discard closes whatever layers were made and drops the
            // staging.
            Refused(failure);
            Discard();
            return false;
        }
    }
    return true;
}

void ShapefileSet::Refused(CreateFailure& failure) {
    // A failure with no refusal from the staging counts as Other. Only a specific refusal drops
    // shapelib's pending messages, so with Other they stay to be told with the failure.
    failure.refusal = staged_.Refused();
    if (failure.refusal == win::Replacement::Refusal::None) failure.refusal = win::Replacement::Refusal::Other;
    if (failure.refusal != win::Replacement::Refusal::Other) TakeLibraryMessages();
}

// Made and closed, then opened for update, as the layers are kept.
bool ShapefileSet::CreateLayer(const std::string& base, Layer layer, std::span<const FieldDef> fields,
                               std::string& failedFile) {
    const std::string shpName = base + ".shp";
    const std::string dbfName = base + ".dbf";
    // SHPCreate makes both the .shp and its .shx; the .dbf follows, with every field of the
    // layer's schema.
    SHPHandle shp = SHPCreateLL(shpName.c_str(), InfoOf(layer).shapeType, AppendingHooks());
    if (!shp) {
        failedFile = shpName;
        return false;
    }
    DBFHandle dbf = DBFCreateLL(dbfName.c_str(), kLanguageDriver, AppendingHooks());
    if (dbf) {
        for (const FieldDef& field : fields) DBFAddField(dbf, field.name, field.type, field.width, field.decimals);
    }
    // The shape file is closed whether or not the table was made, so a failed table leaves no
    // handle open.
    SHPClose(shp);
    if (!dbf) {
        failedFile = dbfName;
        return false;
    }
    DBFClose(dbf);
    Handles& handles = layers_[IndexOf(layer)];
    // A handle that fails to reopen stays null; one that opens stays in layers_ for Discard to
    // close.
    handles.shp = SHPOpenLL(shpName.c_str(), "rb+", AppendingHooks());
    handles.dbf = DBFOpenLL(dbfName.c_str(), "rb+", AppendingHooks());
    // Each row would be followed by the end-of-file mark, which the next row
    // overwrites: a seek back per row. Close puts the mark after the last row.
    if (handles.dbf) DBFSetWriteEndOfFileChar(handles.dbf, 0);
    // When both fail, the .shp is the file named.
    if (!handles.shp || !handles.dbf) failedFile = handles.shp ? dbfName : shpName;
    return handles.shp && handles.dbf;
}

// Parts start at the buffers' PartStarts, shape id -1 makes a new record, and no part types are
// given.
bool ShapefileSet::WritePolygon(Layer layer, int vertexCount, int partCount, Row row) {
    return Write(layer,
                 SHPCreateObject(SHPT_POLYGON, -1, partCount, buffers_.PartStarts.data(), nullptr, vertexCount,
                                 buffers_.X.data(), buffers_.Y.data(), nullptr, nullptr),
                 row);
}

bool ShapefileSet::WriteArc(int vertexCount, Row row) {
    return Write(Layer::LineeVarie,
                 SHPCreateSimpleObject(SHPT_ARC, vertexCount, buffers_.X.data(), buffers_.Y.data(), nullptr), row);
}

// A point is the buffers' first X and Y.
bool ShapefileSet::WritePoint(Layer layer, Row row) {
    return Write(layer, SHPCreateSimpleObject(SHPT_POINT, 1, buffers_.X.data(), buffers_.Y.data(), nullptr), row);
}

bool ShapefileSet::Write(Layer layer, SHPObject* shape, Row row) {
    const Handles& handles = layers_[IndexOf(layer)];
    // Passing -1 to SHPWriteObject appends the shape. A null handle, a shape that could not be
    // made and a failed write all count as a failed write.
    const bool written = handles.shp && shape && SHPWriteObject(handles.shp, -1, shape) >= 0;
    // The shape is destroyed whether or not it was written.
    SHPDestroyObject(shape);
    if (!written) {
        writeFailed_ = true;
        return false;
    }
    // Read before the row is written, the record count is the new row's index, so the row lines up
    // with the shape just appended.
    const int record = DBFGetRecordCount(handles.dbf);
    for (std::size_t field = 0; field < row.size(); ++field) {
        const FieldValue& value = row[field];
        const int index = static_cast<int>(field);
        // A value of any other kind is skipped.
        if (value.kind == FieldValue::Kind::Text) {
            cell_.assign(value.text);  // shapelib wants the text NUL-terminated
            DBFWriteStringAttribute(handles.dbf, record, index, cell_.c_str());
        } else if (value.kind == FieldValue::Kind::Number) {
            DBFWriteDoubleAttribute(handles.dbf, record, index, value.number);
        }
    }
    return true;
}

void ShapefileSet::Mark() {
    for (std::size_t i = 0; i < kLayerCount; ++i) {
        const Handles& handles = layers_[i];
        // A layer missing either handle, or whose checkpoint fails, marks the set failed so that
        // Close will not place it.
        if (!handles.shp || !handles.dbf || !marks_[i].Take(*handles.shp, *handles.dbf)) writeFailed_ = true;
    }
}

void ShapefileSet::TakeBack() {
    for (std::size_t i = 0; i < kLayerCount; ++i) {
        const Handles& handles = layers_[i];
        if (!handles.shp || !handles.dbf || !marks_[i].PutBack(*handles.shp, *handles.dbf)) writeFailed_ = true;
    }
}

bool ShapefileSet::Close() {
    readOnlyFile_.clear();
    // CloseFiles runs first, so the files are closed even when a write had already failed. Either
    // fault drops the staging and leaves the earlier set.
    if (!CloseFiles() || writeFailed_) {
        staged_.Discard();
        return false;
    }
    // Only the names in SetFileNames are placed.
    if (staged_.PutInPlace(SetFileNames())) return true;
    // Only a read-only refusal names a file.
    if (staged_.Refused() == win::Replacement::Refusal::ReadOnly) readOnlyFile_ = staged_.RefusedFile();
    return false;
}

void ShapefileSet::Discard() {
    CloseFiles();
    staged_.Discard();
}

bool ShapefileSet::CloseFiles() {
    // A rise in FailedFiles across these closes means one of the files met an error, including
    // during its last writes.
    const unsigned long failedBefore = FailedFiles();
    for (Handles& handles : layers_) {
        if (handles.shp) SHPClose(handles.shp);
        if (handles.dbf) {
            // The end-of-file mark, turned off while rows were written, is turned back on so that
            // DBFClose writes it once after the last row.
            DBFSetWriteEndOfFileChar(handles.dbf, 1);
            DBFClose(handles.dbf);
        }
        // Cleared handles make IsOpen false and make a second close do nothing.
        handles = {};
    }
    return FailedFiles() == failedBefore;
}

}  // namespace quarvex
