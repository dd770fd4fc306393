#include "converter/layer_checkpoint.h"

#include <algorithm>
#include <iterator>

#include "converter/shapelib_hooks.h"

namespace quarvex {

namespace {

// A row held in memory and changed is written when another is reached, or
// when the table closes.
bool Pending(const DBFInfo& dbf) { return dbf.bCurrentRecordModified && dbf.nCurrentRecord > -1; }

// Where the rows already in the file end: appending writes from there on.
SAOffset RowsWritten(const DBFInfo& dbf)
{
    const int inFile = Pending(dbf) ? dbf.nCurrentRecord : dbf.nRecords;
    return static_cast<SAOffset>(dbf.nHeaderLength) +
           static_cast<SAOffset>(inFile) * static_cast<SAOffset>(dbf.nRecordLength);
}

}  // namespace

bool LayerCheckpoint::Take(const SHPInfo& shp, const DBFInfo& dbf)
{
    shapes_.records = shp.nRecords;
    shapes_.fileSize = shp.nFileSize;
    std::copy(std::begin(shp.adBoundsMin), std::end(shp.adBoundsMin), shapes_.boundsMin);
    std::copy(std::begin(shp.adBoundsMax), std::end(shp.adBoundsMax), shapes_.boundsMax);
    shapes_.updated = shp.bUpdated;

    rows_.records = dbf.nRecords;
    rows_.current = dbf.nCurrentRecord;
    rows_.currentModified = dbf.bCurrentRecordModified;
    rows_.updated = dbf.bUpdated;
    if (dbf.nCurrentRecord > -1)
        rows_.currentRow.assign(dbf.pszCurrentRecord, static_cast<std::size_t>(dbf.nRecordLength));
    else
        rows_.currentRow.clear();
    rows_.written = RowsWritten(dbf);
    return TailOf(shp.fpSHP, shapes_.fileSize, shapes_.tail) && TailOf(dbf.fp, rows_.written, rows_.tail);
}

// A file that nothing was appended to since is left alone.
bool LayerCheckpoint::PutBack(SHPInfo& shp, DBFInfo& dbf) const
{
    if (shp.nRecords != shapes_.records) {
        if (!PutTailBack(shp.fpSHP, shapes_.fileSize, shapes_.tail))
            return false;
        shp.nRecords = shapes_.records;
        shp.nFileSize = shapes_.fileSize;
        std::copy(std::begin(shapes_.boundsMin), std::end(shapes_.boundsMin), shp.adBoundsMin);
        std::copy(std::begin(shapes_.boundsMax), std::end(shapes_.boundsMax), shp.adBoundsMax);
        shp.bUpdated = shapes_.updated;
    }
    if (dbf.nRecords != rows_.records) {
        if (!PutTailBack(dbf.fp, rows_.written, rows_.tail))
            return false;
        dbf.nRecords = rows_.records;
        dbf.nCurrentRecord = rows_.current;
        dbf.bCurrentRecordModified = rows_.currentModified;
        dbf.bUpdated = rows_.updated;
        std::copy(rows_.currentRow.begin(), rows_.currentRow.end(), dbf.pszCurrentRecord);
    }
    return true;
}

}  // namespace quarvex
