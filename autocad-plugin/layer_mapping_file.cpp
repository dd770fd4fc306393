/*
 * Reads and writes the 31-line layer mapping file at a fixed path, converting each byte through
 * the Windows code page to one wide character and back. Reading takes each line in chunks of at
 * most 99 characters and skips the rest of an over-long line. Writing builds the whole text with a
 * newline after each line and hands it to WriteSmallFile in one piece.
 */
#include "autocad-plugin/layer_mapping_file.h"

#include "platform/win/code_page.h"
#include "platform/win/text_file.h"

namespace {

constexpr const char* kMappingFile = "C:\\PARCELIO\\impcxf.txt";
constexpr std::size_t kLineChars = 99;

std::wstring FromCodePage(const std::string& bytes)
{
    std::wstring text;
    for (char c : bytes)
        text += static_cast<wchar_t>(win::FromCodePage(static_cast<unsigned char>(c)));
    return text;
}

std::string ToCodePage(const std::wstring& text)
{
    std::string bytes;
    for (wchar_t c : text)
        bytes += win::CodePageByte(static_cast<char32_t>(c));
    return bytes;
}

}  // namespace

MappingTexts ReadLayerMapping()
{
    win::TextFile file;
    if (!file.Open(kMappingFile, win::TextFile::Mode::Read))
        return {};
    MappingTexts texts = ReadLayerMapping(file);
    file.Close();
    return texts;
}

MappingTexts ReadLayerMapping(win::TextFile& file)
{
    MappingTexts texts;
    std::string piece;
    // Stops at the first line the file lacks, so a 20-line file leaves texts 20 to 30 empty.
    for (std::wstring& text : texts) {
        if (!file.ReadLine(piece, kLineChars))
            break;
        bool ended = !piece.empty() && piece.back() == '\n';
        if (ended)
            piece.pop_back();
        // The box and the symbol take the text up to a NUL, and so is it saved again.
        text = FromCodePage(piece.substr(0, piece.find('\0')));
        while (!ended && file.ReadLine(piece, kLineChars))
            ended = piece.back() == '\n';
    }
    return texts;
}

win::SmallFileFate WriteLayerMapping(const MappingTexts& texts)
{
    std::string bytes;
    for (const std::wstring& text : texts)
        bytes += ToCodePage(text) + "\n";
    return win::WriteSmallFile(kMappingFile, bytes);
}

std::string MappingNotWritten(win::SmallFileFate fate)
{
    return "\nSpiacente, impostazioni non salvate:\n" + win::NotWritten(kMappingFile, fate) + " !!!";
}
