// The host's values: result-buffer lists of wide texts, numbers and DXF group
// codes, with the host's type numbers. A list belongs to whoever the call that
// made it names: acutBuildList's to its caller, who releases it with acutRelRb.
#pragma once

#include <cstdint>

using ACHAR = wchar_t;

// Result codes.
inline constexpr int RTNORM = 5100;
inline constexpr int RTERROR = -5001;
inline constexpr int RTFAIL = -5004;

// Value types.
inline constexpr int RTNONE = 5000;
inline constexpr int RTREAL = 5001;
inline constexpr int RTSHORT = 5003;
inline constexpr int RTSTR = 5005;
inline constexpr int RTLONG = 5010;
inline constexpr int RTVOID = 5014;
inline constexpr int RTNIL = 5019;
inline constexpr int RTT = 5021;

union ads_u_val {
    double rreal;
    short rint;
    ACHAR* rstring;
    std::int32_t rlong;
};

struct resbuf {
    resbuf* rbnext;
    short restype;
    ads_u_val resval;
};

// A text is held by the DXF group codes 0 to 9 and by RTSTR.
bool acutIsTextType(int restype);

extern "C" {

// (type, value, type, value, ..., 0): RTSTR takes a const ACHAR*, RTSHORT and
// RTLONG an int, RTREAL a double, RTNIL and RTT nothing. Null for another type.
resbuf* acutBuildList(int rtype, ...);
// Releases the whole list with its texts.
int acutRelRb(resbuf* rb);
// Releases a text that a host call handed over (acedGetVar) and clears the pointer.
void acutDelString(ACHAR*& string);

}
