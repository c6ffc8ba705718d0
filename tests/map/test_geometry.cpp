// Positions to map points: the circular mapping truncates, the linear one rounds halves to even.

#include "Map/Geometry.h"

#include <gtest/gtest.h>

using Map::CircPointFor;
using Map::LinPointFor;
using Platform::TPoint;

TEST(CircPoint, TruncatesBothCoordinates)
{
    struct TCase {
        int length, position, offset;
        TPoint expected;
    };
    const TCase cases[] = {
        {1000, 125, 0, {384, 115}},  {1000, 375, 0, {384, 328}}, {1000, 625, 0, {171, 328}},
        {1000, 875, 0, {171, 115}},  {1000, 125, -50, {348, 151}}, {1000, 0, 0, {278, 72}},
        {1000, 1000, 0, {278, 72}},  {1000, 250, 0, {428, 222}}, {1000, 500, 0, {278, 372}},
        {5000, 0, 50, {278, 22}},    {5000, 0, 10, {278, 62}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(CircPointFor(c.length, c.position, c.offset), c.expected)
            << c.length << " " << c.position << " " << c.offset;
}

TEST(LinPoint, RoundsHalvesToEven)
{
    struct TCase {
        int length, position, offset;
        TPoint expected;
    };
    const TCase cases[] = {
        {1000, 1, 0, {20, 300}},     {1000, 3, 0, {22, 300}},     {1000, 5, 0, {22, 300}},
        {1000, 1000, -50, {520, 250}}, {6000, 1000, -10, {103, 290}}, {1000, 0, 10, {20, 310}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(LinPointFor(c.length, c.position, c.offset), c.expected)
            << c.length << " " << c.position << " " << c.offset;
}
