#pragma once

#include <vector>

// A space-filling model of a stretch of B-form DNA, in ångström, with the helix axis along z.
enum class HelixPart { FirstBackbone, SecondBackbone, Bases };

struct Atom {
    double x = 0;
    double y = 0;
    double z = 0;
    double radius = 0;
    HelixPart part = HelixPart::Bases;
};

// Height gained from one base pair to the next.
constexpr double helixRisePerPair = 3.38;

// Base pairs are numbered from `firstPair` to `lastPair`; pair 0 lies in the plane z = 0.
std::vector<Atom> doubleHelixAtoms(int firstPair, int lastPair);
