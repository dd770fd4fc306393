// Where one open layer of a set stands, so that it can be put back there.
#pragma once

#include <shapefil.h>

#include <string>

namespace quarvex {

// Taken before a map's features are appended to a layer, and put back when
// the map is refused: the layer is then as if they had never been written,
// byte for byte once it is closed. shapelib keeps no such mark, so this holds
// the fields of its handles that appending changes, and the end of each file
// from where appending writes on.
class LayerCheckpoint {
public:
    // False when a file's end cannot be read.
    bool Take(const SHPInfo& shp, const DBFInfo& dbf);
    // False when a file cannot be cut back.
    bool PutBack(SHPInfo& shp, DBFInfo& dbf) const;

private:
    struct Shapes {
        int records = 0;
        unsigned int fileSize = 0;   // where the next shape goes
        double boundsMin[4] = {}, boundsMax[4] = {};
        int updated = 0;
        std::string tail;
    };
    struct Rows {
        int records = 0;
        int current = -1;            // the row held in memory, if any
        int currentModified = 0;     // and not yet written
        int updated = 0;
        std::string currentRow;
        SAOffset written = 0;        // where the rows written so far end
        std::string tail;
    };

    Shapes shapes_;
    Rows rows_;
};

}  // namespace quarvex
