// The nine-layer shapefile set, written through shapelib.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include <shapefil.h>

#include "converter/attribute_schema.h"
#include "converter/feature_buffers.h"
#include "converter/shapefile_layers.h"

namespace quarvex {

class ShapefileSet {
public:
    // Shapes are taken from these buffers.
    explicit ShapefileSet(const FeatureBuffers& buffers) : buffers_(buffers) {}
    ~ShapefileSet() { Close(); }
    ShapefileSet(const ShapefileSet&) = delete;
    ShapefileSet& operator=(const ShapefileSet&) = delete;

    // Creates the nine layers in the folder (a Windows path, resolved in the
    // prefix, or a host path), replacing files of the same names, and keeps
    // them open for update. When one cannot be made, the files this call made
    // are removed, nothing stays open, and failedFile names the file.
    bool Create(std::string_view folder, const AttributeSchema& schema, std::string& failedFile);

    bool IsOpen() const { return layers_[0].shp != nullptr; }

    // Each writes the shape and then its row; false when the shape could not
    // be written (its row is then not written either).
    bool WritePolygon(Layer layer, int vertexCount, int partCount, Row row);
    bool WriteArc(int vertexCount, Row row);
    bool WritePoint(Layer layer, Row row);

    // False when a file of the set met an error that shapelib did not
    // report: its last writes, made as it closes, among them.
    bool Close();

private:
    struct Handles {
        SHPHandle shp = nullptr;
        DBFHandle dbf = nullptr;
    };

    bool CreateLayer(const std::string& base, Layer layer, std::span<const FieldDef> fields,
                     std::string& failedFile);
    bool Write(Layer layer, SHPObject* shape, Row row);

    const FeatureBuffers& buffers_;
    std::array<Handles, kLayerCount> layers_{};
    std::string cell_;
};

}  // namespace quarvex
