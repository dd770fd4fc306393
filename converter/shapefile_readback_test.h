// Tests only: a written layer read back through shapelib.
#pragma once

#include <shapefil.h>

#include <string>
#include <vector>

namespace quarvex::testing {

// One shape as stored: its type, the index where each part starts, its vertices, and its attribute
// row when there is one.
struct ReadFeature {
    int shapeType = 0;
    std::vector<int> partStarts;
    std::vector<double> x, y;
    std::vector<std::string> row;   // every field as text
};

struct ReadField {
    std::string name;
    DBFFieldType type;
    int width, decimals;
    bool operator==(const ReadField&) const = default;
};

// opened stays false, and all else empty, unless both the .shp and the .dbf open.
struct ReadLayer {
    bool opened = false;
    int shapeType = 0;
    std::vector<ReadField> fields;
    int rowCount = 0;
    std::vector<ReadFeature> features;
};

// The layer whose files are base.shp, base.shx and base.dbf.
inline ReadLayer ReadBack(const std::string& base) {
    ReadLayer layer;
    SHPHandle shp = SHPOpen((base + ".shp").c_str(), "rb");
    DBFHandle dbf = DBFOpen((base + ".dbf").c_str(), "rb");
    if (shp && dbf) {
        layer.opened = true;
        int count = 0;
        // The shape count comes from the .shp and rowCount from the .dbf, and the two may differ.
        SHPGetInfo(shp, &count, &layer.shapeType, nullptr, nullptr);
        layer.rowCount = DBFGetRecordCount(dbf);
        for (int f = 0; f < DBFGetFieldCount(dbf); ++f) {
            // One byte past the longest name shapelib reads, zeroed so that the name always ends.
            char name[XBASE_FLDNAME_LEN_READ + 1] = {};
            ReadField field{};
            field.type = DBFGetFieldInfo(dbf, f, name, &field.width, &field.decimals);
            field.name = name;
            layer.fields.push_back(field);
        }
        for (int i = 0; i < count; ++i) {
            SHPObject* shape = SHPReadObject(shp, i);
            ReadFeature feature;
            feature.shapeType = shape->nSHPType;
            feature.partStarts.assign(shape->panPartStart, shape->panPartStart + shape->nParts);
            feature.x.assign(shape->padfX, shape->padfX + shape->nVertices);
            feature.y.assign(shape->padfY, shape->padfY + shape->nVertices);
            SHPDestroyObject(shape);
            // A shape past the .dbf's last record gets an empty row.
            for (int f = 0; f < DBFGetFieldCount(dbf) && i < layer.rowCount; ++f)
                feature.row.emplace_back(DBFReadStringAttribute(dbf, i, f));
            layer.features.push_back(std::move(feature));
        }
    }
    // Each handle is closed on its own, since one may have opened without the other.
    if (shp) SHPClose(shp);
    if (dbf) DBFClose(dbf);
    return layer;
}

}  // namespace quarvex::testing
