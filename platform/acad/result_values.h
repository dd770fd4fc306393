// Single result buffers as the host makes them; a text is copied.
#pragma once

#include "platform/acad/result_buffer.h"

#include <memory>
#include <string_view>

namespace acad {

// A text as the host allocates it, for acutRelRb and acutDelString to release.
ACHAR* CopyText(std::wstring_view text);

resbuf* NewResbuf(int restype);
resbuf* NewText(int restype, std::wstring_view text);
resbuf* NewShort(short value);
resbuf* NewLong(std::int32_t value);
resbuf* NewReal(double value);

// A copy of the whole list.
resbuf* CopyList(const resbuf* rb);

// Owns a list and releases it with acutRelRb.
struct ReleaseList {
    void operator()(resbuf* rb) const { acutRelRb(rb); }
};
using ResbufList = std::unique_ptr<resbuf, ReleaseList>;

}  // namespace acad
