// The nine-layer shapefile set, written through shapelib.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <shapefil.h>

#include "converter/attribute_schema.h"
#include "converter/feature_buffers.h"
#include "converter/layer_checkpoint.h"
#include "converter/shapefile_layers.h"
#include "converter/shapelib_hooks.h"

namespace quarvex {

// Where the sets go: the single set, and the per-map folders in it.
inline constexpr std::string_view kShapeFolder = "c:\\Parcelio\\ToConvert\\Shape";

// Finishes the sets that a program killed among their renames left half in
// place in the Shape folder or a folder in it (not one reached through a
// link), so that each is wholly that program's. Every program that writes
// sets calls it at start, before it lists or writes anything. A note that
// cannot be finished is left and told (UnfinishedNotes).
void CompleteInterruptedSets();

// The notes met since the last call that could not be finished, each as a
// failure of the run's closing message: "PATH (why)".
std::vector<std::string> UnfinishedNotes();

// A file of a set that could not be made, and why.
struct CreateFailure {
    std::string file;   // a host path
    win::Replacement::Refusal refusal = win::Replacement::Refusal::Other;
};

// A set is one output: its files are written under temporary names beside
// their own (StagedFiles) and put in place together when it closes whole;
// until then, and when it fails, the earlier set stays as it was.
class ShapefileSet {
public:
    // Shapes are taken from these buffers.
    explicit ShapefileSet(const FeatureBuffers& buffers) : buffers_(buffers) {}
    // A set that was not closed is not put in place.
    ~ShapefileSet() { Discard(); }
    ShapefileSet(const ShapefileSet&) = delete;
    ShapefileSet& operator=(const ShapefileSet&) = delete;

    // Creates the nine layers in the folder (a Windows path, resolved in the
    // prefix, or a host path), to replace the files of the same names, and
    // keeps them open for update. When one cannot be made, nothing is
    // written, nothing stays open, and `failure` tells which and why (what
    // shapelib said of a refused file is dropped: the refusal tells it). A
    // set still open is closed first.
    bool Create(std::string_view folder, const AttributeSchema& schema, CreateFailure& failure);

    bool IsOpen() const { return layers_[0].shp != nullptr; }

    // Each writes the shape and then its row; false when the shape could not
    // be written (its row is then not written either).
    bool WritePolygon(Layer layer, int vertexCount, int partCount, Row row);
    bool WriteArc(int vertexCount, Row row);
    bool WritePoint(Layer layer, Row row);

    // Notes where every layer stands, and takes the set back there: the
    // features written between the two are then as if never written, and
    // the set, once closed, is byte for byte what it would be without them.
    // A set whose mark or take-back fails is not put in place.
    void Mark();
    void TakeBack();

    // Puts the set in place; false, and the earlier set left as it was, when
    // a feature could not be written or a file of the set met an error that
    // shapelib did not report (its last writes, made as it closes, among
    // them), or the set could not be put in place: then ReadOnlyFile names
    // the file that had lost its write permission by then, if one had.
    bool Close();
    const std::string& ReadOnlyFile() const { return readOnlyFile_; }

    // Closes the set without putting it in place.
    void Discard();

private:
    struct Handles {
        SHPHandle shp = nullptr;
        DBFHandle dbf = nullptr;
    };

    bool CreateLayer(const std::string& base, Layer layer, std::span<const FieldDef> fields,
                     std::string& failedFile);
    void Refused(CreateFailure& failure);
    bool Write(Layer layer, SHPObject* shape, Row row);
    bool CloseFiles();   // false when a file met an error

    const FeatureBuffers& buffers_;
    std::array<Handles, kLayerCount> layers_{};
    std::array<LayerCheckpoint, kLayerCount> marks_;
    StagedFiles staged_;
    bool writeFailed_ = false;
    std::string readOnlyFile_;
    std::string cell_;
};

}  // namespace quarvex
