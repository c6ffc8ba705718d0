#include "helix_model.h"

#include <array>
#include <cmath>
#include <numbers>
#include <span>
#include <string_view>

namespace {

constexpr double twistPerPair = 36.0; // degrees: ten pairs make one turn
// Seen from the axis, the two sugars of one pair sit this far either side of the line through
// the pair's middle; the narrow side between them is the minor groove.
constexpr double sugarAngle = 65.0;

double radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

// One atom of a nucleotide of the first strand, relative to the pair it belongs to: distance
// from the axis, turn about the axis from the pair's first sugar, height above the pair.
struct BackboneSite {
    double distance;
    double turn;
    double height;
    double radius;
};

// Sugar ring, then the phosphate bridging to the next nucleotide up the strand.
constexpr std::array<BackboneSite, 11> backboneSites{{
    {5.9, 0.0, 0.0, 1.7},    // C1'
    {6.9, -6.0, 0.6, 1.7},   // O4'
    {7.3, 4.0, -0.4, 1.7},   // C2'
    {7.9, -1.0, 1.2, 1.7},   // C4'
    {8.2, 9.0, 0.6, 1.7},    // C3'
    {8.0, -9.0, 2.4, 1.7},   // C5'
    {8.6, 15.0, 1.4, 1.52},  // O3'
    {8.9, 21.0, 2.2, 1.9},   // P
    {10.3, 17.0, 2.9, 1.52}, // OP1
    {10.2, 26.0, 1.7, 1.52}, // OP2
    {8.4, 28.0, 3.1, 1.52},  // O5' of the next nucleotide
}};

// Atoms of a base in the plane of its pair, seen from the first strand: `sideways` runs from the
// pair's middle (0) towards the first strand's sugar, `outwards` points out of the minor groove,
// whose edge the line between the two sugars follows. A purine's two rings reach past the
// middle of the pair, a pyrimidine's single ring stops short of it.
struct BaseSite {
    double sideways;
    double outwards;
};

constexpr std::array<BaseSite, 11> purineSites{{
    {4.4, 2.0}, {4.6, 0.4}, {3.4, -0.6}, {3.1, 2.2}, {2.2, 0.9}, {1.8, 2.8},
    {0.6, 2.2}, {0.4, 0.6}, {1.0, -0.8}, {0.8, -2.3}, {-0.4, 3.1},
}};
constexpr std::array<BaseSite, 8> pyrimidineSites{{
    {4.4, 2.0}, {3.6, 3.1}, {2.2, 2.6}, {1.7, 1.0}, {2.5, -0.4}, {3.7, -0.2}, {0.8, -0.4},
    {2.7, -2.0},
}};
constexpr double baseAtomRadius = 1.65;

// Purines (A, G) and pyrimidines (C, T) of the first strand; the sequence repeats.
constexpr std::string_view firstStrandSequence = "GATCCGATTGCA";

// The two bases of a pair are twisted against each other like the blades of a propeller.
constexpr double propellerTwist = 14.0;

Atom cylindricalAtom(double distance, double angleDegrees, double z, double radius, HelixPart part)
{
    return {distance * std::cos(radians(angleDegrees)), distance * std::sin(radians(angleDegrees)),
            z, radius, part};
}

// The two strands are related by a half turn about the line through the pair's middle, at right
// angles to the axis: that maps the first strand's nucleotide of a pair onto the second's.
Atom halfTurnAboutPairLine(const Atom &atom, double pairAngleDegrees, double pairHeight,
                           HelixPart part)
{
    const double c = std::cos(radians(2.0 * pairAngleDegrees));
    const double s = std::sin(radians(2.0 * pairAngleDegrees));
    return {c * atom.x + s * atom.y, s * atom.x - c * atom.y, 2.0 * pairHeight - atom.z,
            atom.radius, part};
}

std::vector<Atom> baseAtoms(bool purine, double pairAngle, double pairHeight)
{
    const double outX = std::cos(radians(pairAngle));
    const double outY = std::sin(radians(pairAngle));
    const double sideX = outY;
    const double sideY = -outX;
    const double tilt = radians(propellerTwist / 2.0);
    using Sites = std::span<const BaseSite>;
    const Sites sites = purine ? Sites(purineSites) : Sites(pyrimidineSites);
    std::vector<Atom> atoms;
    for (const BaseSite &site : sites) {
        const double outwards = site.outwards * std::cos(tilt);
        atoms.push_back({outwards * outX + site.sideways * sideX,
                         outwards * outY + site.sideways * sideY,
                         pairHeight + site.outwards * std::sin(tilt), baseAtomRadius,
                         HelixPart::Bases});
    }
    return atoms;
}

bool firstStrandHasPurine(int pair)
{
    const int length = static_cast<int>(firstStrandSequence.size());
    const char base = firstStrandSequence[static_cast<size_t>((pair % length + length) % length)];
    return base == 'A' || base == 'G';
}

void addPair(std::vector<Atom> &atoms, int pair)
{
    const double pairAngle = pair * twistPerPair;
    const double pairHeight = pair * helixRisePerPair;
    const double firstSugar = pairAngle - sugarAngle;
    const bool purineFirst = firstStrandHasPurine(pair);

    for (const BackboneSite &site : backboneSites) {
        const Atom atom = cylindricalAtom(site.distance, firstSugar + site.turn,
                                          pairHeight + site.height, site.radius,
                                          HelixPart::FirstBackbone);
        atoms.push_back(atom);
        atoms.push_back(
            halfTurnAboutPairLine(atom, pairAngle, pairHeight, HelixPart::SecondBackbone));
    }
    for (const Atom &atom : baseAtoms(purineFirst, pairAngle, pairHeight))
        atoms.push_back(atom);
    // The partner's base is laid out on the first strand's side, then carried over like its
    // backbone.
    for (const Atom &atom : baseAtoms(!purineFirst, pairAngle, pairHeight))
        atoms.push_back(halfTurnAboutPairLine(atom, pairAngle, pairHeight, HelixPart::Bases));
}

} // namespace

std::vector<Atom> doubleHelixAtoms(int firstPair, int lastPair)
{
    std::vector<Atom> atoms;
    for (int pair = firstPair; pair <= lastPair; ++pair)
        addPair(atoms, pair);
    return atoms;
}
