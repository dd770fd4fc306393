/*
 * Writes the groups of one drawing's ENTITIES section. Every group is a code line and a value
 * line, each ended in CR LF. Groups are gathered in a 64 KiB buffer and passed to the output file
 * whenever the next group does not fit, and at the section end. Each entity form begins with
 * Start, which writes its type and the current handle and then counts the handle up. BeginSection
 * resets the handle and must come before any entity; EndSection flushes and writes the closing
 * EOF.
 */
#include "converter/dxf_entities.h"

#include <charconv>
#include <cstring>

namespace quarvex {

namespace {

// BeginSection writes this in lower-case hexadecimal as 42cc.
constexpr std::uint64_t kFirstHandle = 17100;   // 42cc: the template's handles stay below
constexpr std::size_t kBufferBytes = 1 << 16;

// The drawing is a text-mode file: its lines end in CR LF on disk. The writer
// ends them so itself, sparing the file a second pass over every byte.
constexpr std::string_view kLineEnd = "\r\n";

// Copies the bytes with no terminator and returns the position after them; the caller has already
// made sure they fit.
char* Append(char* to, std::string_view bytes)
{
    std::memcpy(to, bytes.data(), bytes.size());
    return to + bytes.size();
}

}  // namespace

DxfEntityWriter::DxfEntityWriter(win::TextFile& out) : out_(out), buffer_(new char[kBufferBytes])
{
}

void DxfEntityWriter::Flush()
{
    // Writes what is buffered and empties the buffer.
    out_.WriteBytes(std::string_view(buffer_.get(), used_));
    used_ = 0;
}

inline void DxfEntityWriter::Group(std::string_view code, std::string_view value)
{
    // Two line ends per group: code "10" with value "1.5" takes 2 + 3 + 4 = 9 bytes.
    const std::size_t size = code.size() + value.size() + 2 * kLineEnd.size();
    // When the group does not fit in the space left, the buffer is written out first, so groups
    // reach the file in order.
    if (kBufferBytes - used_ < size) {
        Flush();
        if (size > kBufferBytes) {   // far beyond any value a map file can give; written all the same
            for (const std::string_view piece : {code, kLineEnd, value, kLineEnd})
                out_.WriteBytes(piece);
            return;
        }
    }
    char* end = buffer_.get() + used_;
    end = Append(end, code);
    end = Append(end, kLineEnd);
    end = Append(end, value);
    end = Append(end, kLineEnd);
    used_ = static_cast<std::size_t>(end - buffer_.get());
}

void DxfEntityWriter::Start(std::string_view type)
{
    Group("0", type);
    // The handle is group 5's value; Start is the only place a handle is taken.
    Group("5", std::string_view(handle_.data(), handleLength_));
    NextHandle();
}

// The handle is kept as it is written and counted up in place, digit by
// digit, as the hexadecimal number it is: cheaper than writing it anew for
// each of a drawing's millions of entities.
void DxfEntityWriter::NextHandle()
{
    // Works from the last digit: 42cc becomes 42cd, 42c9 becomes 42ca, and 42cf becomes 42d0 as
    // the carry moves left.
    for (std::size_t i = handleLength_; i-- > 0;) {
        char& digit = handle_[i];
        if (digit != 'f') {
            digit = digit == '9' ? 'a' : static_cast<char>(digit + 1);
            return;
        }
        digit = '0';
    }
    // Every digit was f: one digit more.
    std::memmove(handle_.data() + 1, handle_.data(), handleLength_);
    handle_[0] = '1';
    ++handleLength_;
}

void DxfEntityWriter::Layer(PolylineStyle style)
{
    Group("8", style.layer);
    // Group 6 is written only for a style with a linetype.
    if (!style.linetype.empty())
        Group("6", style.linetype);
}

void DxfEntityWriter::BeginSection()
{
    // to_chars in base 16 writes lower-case digits with no terminator, so the length is kept
    // beside the array.
    const auto end = std::to_chars(handle_.data(), handle_.data() + handle_.size(), kFirstHandle, 16).ptr;
    handleLength_ = static_cast<std::size_t>(end - handle_.data());
    Group("0", "SECTION");
    Group("2", "ENTITIES");
}

void DxfEntityWriter::EndSection()
{
    Group("0", "ENDSEC");
    // The buffer is flushed before EOF is written directly, which keeps the order; EOF has no line
    // end.
    Flush();
    out_.WriteBytes("0\r\nEOF");
}

void DxfEntityWriter::PolylineStart(PolylineStyle style)
{
    Start("POLYLINE");
    Group("100", "AcDbEntity");
    // Group 66 set to 1: vertices follow, closed by SequenceEnd.
    Group("66", "1");
    Layer(style);
    Group("100", "AcDb2dPolyline");
}

void DxfEntityWriter::Vertex(PolylineStyle style, std::string_view x, std::string_view y)
{
    Start("VERTEX");
    Group("100", "AcDbEntity");
    Group("100", "AcDbVertex");
    Layer(style);
    Group("100", "AcDb2dVertex");
    Group("10", x);
    Group("20", y);
    Group("30", "0.0");
}

void DxfEntityWriter::SequenceEnd(PolylineStyle style)
{
    Start("SEQEND");
    Group("100", "AcDbEntity");
    Layer(style);
}

void DxfEntityWriter::AreaBlock(std::string_view layer, std::string_view centroidX, std::string_view centroidY)
{
    Start("INSERT");
    Group("100", "AcDbEntity");
    Group("8", layer);
    Group("100", "AcDbBlockReference");
    // Group 66 set to 1 here too: attributes follow, closed by SequenceEnd.
    Group("66", "1");
    Group("2", "AREA");
    Group("10", centroidX);
    Group("20", centroidY);
    Group("30", "0.00");
}

void DxfEntityWriter::Attribute(std::string_view layer, TextPlacement at, LabelAttribute attribute)
{
    Start("ATTRIB");
    Group("8", layer);
    Group("100", "AcDbEntity");
    Group("100", "AcDbText");
    Group("10", at.x);
    Group("20", at.y);
    Group("30", "0.00");
    Group("50", at.angle);
    Group("40", at.height);
    Group("1", attribute.value);
    Group("100", "AcDbAttribute");
    Group("2", attribute.tag);
    Group("70", attribute.flag);
}

void DxfEntityWriter::Text(std::string_view layer, TextPlacement at, std::string_view text)
{
    Start("TEXT");
    Group("100", "AcDbEntity");
    Group("8", layer);
    Group("100", "AcDbText");
    Group("10", at.x);
    Group("20", at.y);
    Group("30", "0.0");
    Group("40", at.height);
    Group("1", text);
    Group("50", at.angle);
    Group("100", "AcDbText");
}

void DxfEntityWriter::Leader(std::string_view fromX, std::string_view fromY, std::string_view toX,
                             std::string_view toY)
{
    Start("LINE");
    Group("100", "AcDbEntity");
    Group("8", "VARIE");
    Group("100", "AcDbLine");
    Group("10", fromX);
    Group("20", fromY);
    Group("30", "0.0");
    Group("11", toX);
    Group("21", toY);
    Group("31", "0.0");
}

void DxfEntityWriter::Symbol(std::string_view layer, std::string_view block, std::string_view x,
                             std::string_view y, std::string_view scale, std::string_view angle)
{
    Start("INSERT");
    Group("100", "AcDbEntity");
    Group("8", layer);
    Group("100", "AcDbBlockReference");
    Group("2", block);
    Group("10", x);
    Group("20", y);
    Group("30", "0.0");
    // The same scale on all three axes.
    Group("41", scale);
    Group("42", scale);
    Group("43", scale);
    Group("50", angle);
}

}  // namespace quarvex
