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

// A short line through the middle of each tile of the drawing's grid
// (2048 units) around the origin, negative columns and rows included, and
// one far from them all: each drawn first, and after the far one.
inline std::vector<std::vector<std::vector<Point>>> TileCases()
{
    const std::vector<Point> far{{50000, 70000}, {50010, 70010}};
    std::vector<std::vector<std::vector<Point>>> cases;
    for (int column = -1; column <= 1; ++column) {
        for (int row = -1; row <= 1; ++row) {
            const double x = column * 2048.0, y = row * 2048.0;
            const std::vector<Point> line{{x - 2, y - 2}, {x + 2, y + 2}};
            cases.push_back({line});
            cases.push_back({far, line});
        }
    }
    return cases;
}

// Every path of the drawing, as the lines it was given.
inline void ExpectPaths(const Drawing& drawing, const std::vector<std::vector<Point>>& lines)
{
    ASSERT_EQ(drawing.Paths().size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::vector<Point> kept = PathPoints(drawing, drawing.Paths()[i]);
        ASSERT_EQ(kept.size(), lines[i].size());
        for (std::size_t j = 0; j < kept.size(); ++j) {
            EXPECT_NEAR(kept[j].x, lines[i][j].x, 1e-3) << lines[i][j].x << "," << lines[i][j].y;
            EXPECT_NEAR(kept[j].y, lines[i][j].y, 1e-3) << lines[i][j].x << "," << lines[i][j].y;
        }
    }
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
