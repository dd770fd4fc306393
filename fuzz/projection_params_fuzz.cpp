// Feeds any bytes to the readers of Terrano's two files (the part before the
// first NUL byte is terrano.dat, the rest falsa_origine.dat), then runs the
// transforms with what they read, as the Gauss-Boaga and geographic runs do.
// Whatever the files hold, nothing may go undefined.
#include <cstdint>
#include <string_view>

#include "cadastral/cassini_to_gauss_boaga.h"
#include "cadastral/gauss_boaga_to_geographic.h"
#include "cadastral/projection_params.h"
#include "fuzz/require.h"

using fuzz::Require;

namespace {

template <typename Value>
bool Read(std::string_view bytes, Value& value, cxf::TerranoFault (*read)(win::TextFile&, Value&))
{
    win::TextFile in;
    in.OpenBytes(bytes);
    const cxf::TerranoFault fault = read(in, value);
    Require(fault == cxf::TerranoFault::None || fault == cxf::TerranoFault::Short);
    return fault == cxf::TerranoFault::None;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t nul = bytes.find('\0');
    cxf::ProjectionParams p;
    cxf::FalseOrigin origin;
    const bool paramsRead = Read<cxf::ProjectionParams>(bytes.substr(0, nul), p, cxf::ReadProjectionParams);
    const bool originRead = nul != std::string_view::npos && Read<cxf::FalseOrigin>(bytes.substr(nul + 1), origin, cxf::ReadFalseOrigin);
    if (!paramsRead)
        return 0;
    Require(p.Zone() == 0 || p.Zone() == 1);
    Require(p.DatumSet() == 0 || p.DatumSet() == 1);
    for (const double cadastral : {0.0, -1250.5, 38000.0}) {
        double x = 0, y = 0;
        const double north = cadastral + (originRead ? origin.y : 0);
        const double east = -cadastral + (originRead ? origin.x : 0);
        if (!cxf::CassiniToGaussBoaga(north, east, p.DatumSet(), p.Zone(), p.latDegrees, p.latMinutes, p.latSeconds,
                                      p.lonDegrees, p.lonMinutes, p.lonSeconds, x, y))
            continue;
        double latitude = 0, longitude = 0;
        (void)cxf::GaussBoagaToGeographic(x, y, p.Zone(), 0, 0, latitude, longitude);
    }
    return 0;
}
