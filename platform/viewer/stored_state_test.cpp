/*
 * Tests ParseStoredState on the stream decoded by mfc::DecodeControlState from a resource file
 * under the folder named by an environment variable, and on damaged copies of it, each of which
 * must be refused with its exact message.
 */
#include "platform/viewer/stored_state.h"

#include "platform/mfc/control_state.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace viewer {
namespace {

std::string ShippedStream()
{
    const auto path =
        std::filesystem::path(std::getenv("PARCELIO_SOURCE_DIR")) / "resources" / "map-viewer" / "viewer-1000.state";
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    std::string error;
    // On a failed decode the expectation fails and an empty stream is returned, so the later
    // checks fail on the version instead of stopping.
    std::optional<std::string> stream = mfc::DecodeControlState(text.str(), error);
    EXPECT_TRUE(stream) << error;
    return stream.value_or("");
}

TEST(StoredState, TheMapViewersStateOpensItsDrawingInPanMode)
{
    std::string error;
    const std::optional<StoredState> state = ParseStoredState(ShippedStream(), error);
    ASSERT_TRUE(state) << error;
    EXPECT_EQ(state->mouseMode, "Pan");
    EXPECT_EQ(state->file, "C:\\Documenti\\Vedrano\\b522_000600-Model.dwf");
}

TEST(StoredState, StreamsNotOfTheFormAreRefused)
{
    const std::string good = ShippedStream();
    // A string's text follows its type byte and its four count bytes, so five bytes before the
    // text is value 7's type byte.
    const std::size_t value7 = good.find("C:\\Documenti") - 5;   // its type byte
    std::string wrongType = good;
    // 0x03 is the 32-bit integer type, so position 7 no longer matches its string type.
    wrongType[value7] = 0x03;
    // Everything through value 7's type byte, then a count of 0xFFFFFFFF and only two bytes, so
    // Take finds too few left.
    std::string hugeString = good.substr(0, value7 + 1) + std::string("\xFF\xFF\xFF\xFF", 4) + "C:";
    // Six bytes hold the version and only one extent integer. Ten end just before value 1's type
    // byte. Dropping the last byte cuts value 21's 4-byte integer.
    const struct {
        std::string stream;
        const char* error;
    } cases[] = {
        {"", "not a stream of version 0x0300"},
        {std::string("\x00\x02", 2) + good.substr(2), "not a stream of version 0x0300"},
        {good.substr(0, 6), "the extent is cut short"},
        {good.substr(0, 10), "value 1 is missing or not of its type"},
        {wrongType, "value 7 is missing or not of its type"},
        {hugeString, "value 7 is cut short"},
        {good.substr(0, good.size() - 1), "value 21 is cut short"},
        {good + "x", "bytes after value 21"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseStoredState(c.stream, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
}  // namespace viewer
