#include "converter/layer_checkpoint.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "converter/shapelib_hooks.h"

namespace quarvex {

namespace {

// shapelib's handles as the checkpoint knows them (those of shapelib 1.5):
// the fields that appending changes, which it takes and puts back, and the
// others, which appending leaves alone or the next write sets again. A
// library whose handles hold anything else may keep state that putting a
// layer back would leave stale, so the build stops until the checkpoint is
// looked at again.
struct KnownShpInfo {
    SAHooks sHooks;
    SAFile fpSHP, fpSHX;
    int nShapeType;
    unsigned int nFileSize;
    int nRecords, nMaxRecords;
    unsigned int *panRecOffset, *panRecSize;
    double adBoundsMin[4], adBoundsMax[4];
    int bUpdated;
    unsigned char* pabyRec;
    int nBufSize;
    int bFastModeReadObject;
    unsigned char* pabyObjectBuf;
    int nObjectBufSize;
    SHPObject* psCachedObject;
};

struct KnownDbfInfo {
    SAHooks sHooks;
    SAFile fp;
    int nRecords, nRecordLength, nHeaderLength, nFields;
    int *panFieldOffset, *panFieldSize, *panFieldDecimals;
    char* pachFieldType;
    char* pszHeader;
    int nCurrentRecord, bCurrentRecordModified;
    char* pszCurrentRecord;
    int nWorkFieldLength;
    char* pszWorkField;
    int bNoHeader, bUpdated;
    union {
        double dfDoubleField;
        int nIntField;
    } fieldValue;
    int iLanguageDriver;
    char* pszCodePage;
    int nUpdateYearSince1900, nUpdateMonth, nUpdateDay;
    int bWriteEndOfFileChar;
};

#define SAME_FIELD(Known, Real, field) (offsetof(Known, field) == offsetof(Real, field))
static_assert(sizeof(KnownShpInfo) == sizeof(SHPInfo) && SAME_FIELD(KnownShpInfo, SHPInfo, fpSHP) &&
                  SAME_FIELD(KnownShpInfo, SHPInfo, nFileSize) && SAME_FIELD(KnownShpInfo, SHPInfo, nRecords) &&
                  SAME_FIELD(KnownShpInfo, SHPInfo, adBoundsMin) && SAME_FIELD(KnownShpInfo, SHPInfo, adBoundsMax) &&
                  SAME_FIELD(KnownShpInfo, SHPInfo, bUpdated) && SAME_FIELD(KnownShpInfo, SHPInfo, psCachedObject),
              "shapelib's SHPInfo is not the handle that LayerCheckpoint puts back");
static_assert(sizeof(KnownDbfInfo) == sizeof(DBFInfo) && SAME_FIELD(KnownDbfInfo, DBFInfo, fp) &&
                  SAME_FIELD(KnownDbfInfo, DBFInfo, nRecords) && SAME_FIELD(KnownDbfInfo, DBFInfo, nRecordLength) &&
                  SAME_FIELD(KnownDbfInfo, DBFInfo, nHeaderLength) &&
                  SAME_FIELD(KnownDbfInfo, DBFInfo, nCurrentRecord) &&
                  SAME_FIELD(KnownDbfInfo, DBFInfo, bCurrentRecordModified) &&
                  SAME_FIELD(KnownDbfInfo, DBFInfo, pszCurrentRecord) && SAME_FIELD(KnownDbfInfo, DBFInfo, bUpdated) &&
                  SAME_FIELD(KnownDbfInfo, DBFInfo, bWriteEndOfFileChar),
              "shapelib's DBFInfo is not the handle that LayerCheckpoint puts back");
#undef SAME_FIELD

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
