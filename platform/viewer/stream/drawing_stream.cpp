/*
 * Turns DrawingSink calls into tagged records and back. StreamWriter writes a tag byte followed by
 * each argument's raw bytes, with a label adding its text. StreamReader gathers fed bytes, sizes
 * the first record from its tag, and once that record is whole makes the matching sink call; a
 * partial record is kept for the next Feed. The 'Z' record ends the stream, and any bytes after
 * it, an unknown tag or an out-of-range enum leave the reader broken for good.
 */
#include "platform/viewer/stream/drawing_stream.h"

#include <cstring>

namespace viewer {
namespace {

// Longer texts are cut: no label of a drawing comes near.
constexpr std::uint32_t kLongestText = 1 << 20;

constexpr std::size_t kPathSize = 1 + 4 + 1;
constexpr std::size_t kVertexSize = 1 + 16;
// Tag, four doubles, colour, anchor, then the 32-bit text length last, where RecordSize reads it
// at kLabelHead - 4; for example, 42 + 2 for the text "AB".
constexpr std::size_t kLabelHead = 1 + 32 + 4 + 1 + 4;
constexpr std::size_t kMarkerSize = 1 + 16 + 4 + 1;
constexpr std::size_t kEndSize = 1 + 1;
constexpr std::chrono::milliseconds kFlushEvery{50};

// Reads values one after another from a record, past its tag.
class Fields {
public:
    explicit Fields(std::string_view record) : at_(record.data() + 1) {}

    template <typename T>
    T Next()
    {
        T value;
        // Records sit at any offset in the buffer, so values are copied out rather than read
        // through a cast pointer.
        std::memcpy(&value, at_, sizeof value);
        at_ += sizeof value;
        return value;
    }
    // The text is a label's last field, so the position is not moved on.
    std::string_view Text(std::size_t length) const { return {at_, length}; }

private:
    const char* at_;
};

}  // namespace

template <typename... Values>
void StreamWriter::Put(char tag, const Values&... values)
{
    std::fputc(tag, out_);
    (std::fwrite(&values, sizeof values, 1, out_), ...);
}

void StreamWriter::StartPath(Colour colour, PathKind kind)
{
    Put('P', colour, kind);
}

void StreamWriter::AddVertex(double x, double y)
{
    Put('V', x, y);
}

void StreamWriter::EndPath()
{
    Put('E');
}

void StreamWriter::AddLabel(double x, double y, double height, double angle, std::string_view text, Colour colour,
                            Anchor anchor)
{
    // Capping here keeps every label within what Take accepts; bytes past the cap are not sent.
    const auto length = static_cast<std::uint32_t>(std::min<std::size_t>(text.size(), kLongestText));
    Put('L', x, y, height, angle, colour, anchor, length);
    std::fwrite(text.data(), 1, length, out_);
}

void StreamWriter::AddMarker(double x, double y, MarkerShape shape, Colour colour)
{
    // Colour comes before shape, the order in which Take reads them back.
    Put('M', x, y, colour, shape);
}

void StreamWriter::CountElement()
{
    Put('C');
    const auto now = std::chrono::steady_clock::now();
    // flushed_ starts empty, so the first element is flushed at once; after that, records wait in
    // the stdio buffer until 50 ms have passed.
    if (!flushed_ || now - *flushed_ >= kFlushEvery) {
        std::fflush(out_);
        flushed_ = now;
    }
}

bool StreamWriter::End(ReadEnd end)
{
    Put('Z', end);
    // False too when an earlier write set the stream's error flag.
    return std::fflush(out_) == 0 && !std::ferror(out_);
}

std::size_t StreamReader::RecordSize(std::string_view bytes) const
{
    std::size_t size = 0;
    // Feed calls this only on non-empty bytes.
    switch (bytes[0]) {
    case 'P': size = kPathSize; break;
    case 'V': size = kVertexSize; break;
    case 'E':
    case 'C': size = 1; break;
    case 'M': size = kMarkerSize; break;
    case 'Z': size = kEndSize; break;
    case 'L':
        if (bytes.size() < kLabelHead)
            return 0;
        std::uint32_t length;
        std::memcpy(&length, bytes.data() + kLabelHead - 4, 4);
        // Too long a text is refused by Take as soon as its length is known.
        size = kLabelHead + (length > kLongestText ? 0 : length);
        break;
    // An unknown tag counts as a whole one-byte record, so Take refuses it at once instead of the
    // reader waiting for more.
    default: return 1;   // refused by Take
    }
    return bytes.size() < size ? 0 : size;
}

bool StreamReader::Take(std::string_view record)
{
    Fields fields(record);
    switch (record[0]) {
    case 'P': {
        const auto colour = fields.Next<Colour>();
        const auto kind = fields.Next<PathKind>();
        // The byte comes from the pipe and can hold any value.
        if (kind > PathKind::Hole)
            return false;
        sink_.StartPath(colour, kind);
        return true;
    }
    case 'V': {
        const auto x = fields.Next<double>();
        // x is read in its own statement because the order in which function arguments are
        // evaluated is unspecified.
        sink_.AddVertex(x, fields.Next<double>());
        return true;
    }
    case 'E': sink_.EndPath(); return true;
    case 'L': {
        const auto x = fields.Next<double>(), y = fields.Next<double>();
        const auto height = fields.Next<double>(), angle = fields.Next<double>();
        const auto colour = fields.Next<Colour>();
        const auto anchor = fields.Next<Anchor>();
        const auto length = fields.Next<std::uint32_t>();
        if (length > kLongestText)
            return false;
        sink_.AddLabel(x, y, height, angle, fields.Text(length), colour, anchor);
        return true;
    }
    case 'M': {
        const auto x = fields.Next<double>(), y = fields.Next<double>();
        const auto colour = fields.Next<Colour>();
        const auto shape = fields.Next<MarkerShape>();
        if (shape > MarkerShape::CircledCross)
            return false;
        sink_.AddMarker(x, y, shape, colour);
        return true;
    }
    case 'C': sink_.CountElement(); return true;
    case 'Z': {
        const auto end = fields.Next<ReadEnd>();
        if (end > ReadEnd::Unreadable)
            return false;
        // Once end_ is set, Feed's loop takes no further records.
        end_ = end;
        return true;
    }
    default: return false;
    }
}

bool StreamReader::Feed(std::string_view bytes)
{
    // A broken stream stays refused whatever comes later.
    if (broken_)
        return false;
    pending_.append(bytes);
    std::string_view rest(pending_);
    while (!rest.empty() && !end_) {
        const std::size_t size = RecordSize(rest);
        // A partial record stays in pending_ until more bytes arrive.
        if (size == 0)
            break;
        if (!Take(rest.substr(0, size))) {
            broken_ = true;
            return false;
        }
        rest.remove_prefix(size);
    }
    // Nothing may follow the end.
    broken_ = end_ && !rest.empty();
    // Only the consumed prefix goes; rest points into pending_, so this comes last.
    pending_.erase(0, pending_.size() - rest.size());
    return !broken_;
}

}  // namespace viewer
