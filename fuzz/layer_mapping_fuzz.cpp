// Feeds any bytes to the plug-in's layer mapping reader as the file's content.
// Every text must be its own line's first 99 characters in the Windows code page, up to a NUL byte,
// whatever the lines' lengths, ends and bytes, so that no line takes another's place.
#include <cstdint>
#include <string>
#include <string_view>

#include "autocad-plugin/layer_mapping_file.h"
#include "fuzz/require.h"
#include "platform/win/code_page.h"

using fuzz::Require;

namespace {

// The file as a text stream reads it: up to a Ctrl-Z byte, CR LF as LF.
std::string AsRead(std::string_view bytes)
{
    bytes = bytes.substr(0, bytes.find('\x1a'));
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n'))
            text += bytes[i];
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    win::TextFile file;
    file.OpenBytes(bytes);
    const MappingTexts texts = ReadLayerMapping(file);

    const std::string text = AsRead(bytes);
    std::size_t start = 0;
    for (const std::wstring& read : texts) {
        std::string_view line;
        if (start < text.size()) {
            const std::size_t end = text.find('\n', start);
            line = std::string_view(text).substr(start, end == std::string::npos ? end : end - start);
            start = end == std::string::npos ? text.size() : end + 1;
        }
        line = line.substr(0, 99);
        line = line.substr(0, line.find('\0'));
        Require(read.size() == line.size());
        for (std::size_t i = 0; i < line.size(); ++i)
            Require(read[i] == static_cast<wchar_t>(win::FromCodePage(static_cast<unsigned char>(line[i]))));
    }
    return 0;
}
