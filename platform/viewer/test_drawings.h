// What the viewer's tests share: a drawing's points as drawing coordinates,
// and a file written for one test.
#pragma once

#include "platform/viewer/drawing.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace viewer::test {

struct Point {
    double x, y;
};

inline std::vector<Point> PathPoints(const Drawing& drawing, const Path& path)
{
    std::vector<Point> points;
    const Origin& o = drawing.Origins()[path.origin];
    for (std::uint32_t i = path.first; i < path.first + path.count; ++i) {
        if (path.wide)
            points.push_back({drawing.WideVertices()[i].x, drawing.WideVertices()[i].y});
        else
            points.push_back({o.x + drawing.Vertices()[i].x, o.y + drawing.Vertices()[i].y});
    }
    return points;
}

inline Point LabelPoint(const Drawing& drawing, const Label& label)
{
    const Origin& o = drawing.Origins()[label.origin];
    return {o.x + label.x, o.y + label.y};
}

// A file of the bytes under the temporary folder, removed with the object;
// named after the process too, since tests run side by side.
class TempFile {
public:
    TempFile(std::string_view name, std::string_view bytes)
        : path_(std::filesystem::path(::testing::TempDir()) / (std::to_string(getpid()) + "-" + std::string(name)))
    {
        std::ofstream(path_, std::ios::binary) << bytes;
    }
    ~TempFile() { std::filesystem::remove(path_); }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    std::string Path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

}  // namespace viewer::test
