#include "platform/viewer/layer_colours.h"

#include <array>

namespace viewer {
namespace {

struct LayerEntry {
    std::string_view layer;
    QRgb colour;
};

// The template's colour numbers as CAD shows them on a dark background:
// 1 red, 2 yellow, 3 green, 4 cyan, 5 blue, 6 magenta, 7 white, 8 and 9 greys, 30 orange.
constexpr QRgb kRed = 0xFFFF0000, kYellow = 0xFFFFFF00, kGreen = 0xFF00FF00, kCyan = 0xFF00FFFF,
               kBlue = 0xFF0000FF, kMagenta = 0xFFFF00FF, kWhite = 0xFFFFFFFF, kGrey8 = 0xFF808080,
               kGrey9 = 0xFFC0C0C0, kOrange = 0xFFFF7F00;

constexpr std::array<LayerEntry, 17> kLayers{{
    {"G_CONFINE", kRed},    {"G_STRADE", kGrey8},   {"G_ACQUE", kBlue},       {"G_F_RES", kMagenta},
    {"G_PARTIC", kWhite},   {"A_CONFINE", kRed},    {"A_STRADE", kGrey8},     {"A_ACQUE", kBlue},
    {"CAMPITURE", kMagenta}, {"T_PARTIC", kGreen},  {"T_CONFINE", kYellow},   {"T_SIMBOLI", kGreen},
    {"G_SIMBOLI", kCyan},   {"G_PARAMETRI", kOrange}, {"FIDUCIALI", kRed},    {"VARIE", kWhite},
    {"LATCHFRAME", kGrey9},
}};

}  // namespace

QRgb LayerColour(std::string_view layer)
{
    for (const LayerEntry& entry : kLayers)
        if (entry.layer == layer)
            return entry.colour;
    return kWhite;
}

}  // namespace viewer
