// What the record checks count and measure in one map, and the SUP file's figures.
#pragma once

struct MapTotals {
    int outOfRangeCount = 0;
    int coordinateCount = 0;
    int islandCount = 0;
    int parcelCount = 0;
    int roadCount = 0;
    int waterCount = 0;
    int buildingCount = 0;
    double balanceArea = 0;
    double totalArea = 0;
    double borderArea = 0;
    double islandArea = 0;
    double waterArea = 0;
    double roadArea = 0;
    double parcelArea = 0;
    double buildingArea = 0;
};

// The thirteen figures of a SUP file, in its keywords' order.
struct SupSummary {
    int parcelCount = 0;
    int buildingCount = 0;
    int roadCount = 0;
    int waterCount = 0;
    int islandCount = 0;
    int parcelArea = 0;
    int buildingArea = 0;
    int roadArea = 0;
    int waterArea = 0;
    int islandArea = 0;
    int totalArea = 0;
    int borderArea = 0;
    int balanceArea = 0;
};
