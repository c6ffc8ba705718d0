/*
 * Renders atoms as shaded spheres with a depth buffer at four times the picture's resolution in
 * each direction. paintSphere fills the buffer with the depth, light and part of the nearest
 * surface, darkenRims then dims samples just behind a depth step, and renderSpheres colours the
 * samples and averages them into pixels. The rims need final depths, so they come after the last
 * atom and before the colouring. Depths are in ångström and grow towards the viewer, while
 * positions in the grid count samples.
 */
#include "sphere_renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

// Each picture pixel averages a square of samples, which smooths the outlines of the atoms.
constexpr int samplesPerSide = 4;

// Atoms further back than this many ångström behind a neighbouring surface get a dark rim, which
// keeps overlapping atoms of the same colour apart.
constexpr double rimStep = 1.2;
constexpr double rimDarkening = 0.45;

// Marks a sample that no sphere covers; any finite depth beats it, so the first sphere to arrive
// is stored without a special case.
constexpr double noSurface = -std::numeric_limits<double>::infinity();

struct Direction {
    double x;
    double y;
    double z;
};

// The vector must not have zero length, since each component is divided by it.
Direction normalised(Direction d)
{
    const double length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return {d.x / length, d.y / length, d.z / length};
}

// Light from the upper left, in front; x runs right, y down and z towards the viewer.
const Direction toLight = normalised({-0.45, -0.6, 0.75});
// Halfway between the light and the viewer's direction (0, 0, 1); a surface facing this way shines
// brightest. It is built from toLight, which must stay defined above it.
const Direction halfway = normalised({toLight.x, toLight.y, toLight.z + 1.0});

// The part and light mean something only once depth differs from noSurface.
struct Sample {
    double depth = noSurface;
    double light = 0;
    HelixPart part = HelixPart::Bases;
};

// Samples lie row by row in one vector. The accessors do not check the range, so callers clip
// their coordinates first.
class SampleGrid {
public:
    SampleGrid(int width, int height)
        : m_width(width), m_height(height),
          m_samples(static_cast<size_t>(width) * static_cast<size_t>(height))
    {
    }
    int width() const { return m_width; }
    int height() const { return m_height; }
    Sample &at(int x, int y) { return m_samples[index(x, y)]; }
    const Sample &at(int x, int y) const { return m_samples[index(x, y)]; }

private:
    size_t index(int x, int y) const
    {
        return static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x);
    }
    int m_width;
    int m_height;
    std::vector<Sample> m_samples;
};

// Depth cueing: the back of the helix lies in shadow, so its front half stands out.
double depthShade(double depth, double modelRadius)
{
    // The rear limit gives 0.45, the axis 0.725 and the front limit 1.0.
    const double nearness = std::clamp((depth + modelRadius) / (2.0 * modelRadius), 0.0, 1.0);
    return 0.45 + 0.55 * nearness;
}

void paintSphere(SampleGrid &grid, const Atom &atom, const SphereView &view, double modelRadius)
{
    const double turn = view.turnDegrees * std::numbers::pi / 180.0;
    // The viewer looks along +y at an unturned model (x to the right, z up, -y towards the
    // viewer); a mirrored projection would show the right-handed helix left-handed.
    const double across = atom.x * std::cos(turn) - atom.y * std::sin(turn);
    // In an unturned model an atom at y = -5 has depth 5, nearer than one at y = 5 with depth -5.
    const double depth = -(atom.x * std::sin(turn) + atom.y * std::cos(turn));
    // Samples per ångström: at 2 pixels per ångström, a radius of 1.5 covers 12 samples.
    const double scale = view.pixelsPerAngstrom * samplesPerSide;
    const double centreX = grid.width() / 2.0 + across * scale;
    const double centreY = grid.height() / 2.0 - (atom.z - view.centreHeight) * scale;
    const double radius = atom.radius * scale;

    // The box around the sphere is clipped to the grid; for an atom wholly outside, a range comes
    // out empty and nothing is painted.
    const int left = std::max(0, static_cast<int>(std::floor(centreX - radius)));
    const int right = std::min(grid.width() - 1, static_cast<int>(std::ceil(centreX + radius)));
    const int top = std::max(0, static_cast<int>(std::floor(centreY - radius)));
    const int bottom = std::min(grid.height() - 1, static_cast<int>(std::ceil(centreY + radius)));
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            // Measured from the sample's middle and divided by the radius, so nx, ny and nz
            // together form the unit normal of the sphere's surface.
            const double nx = (x + 0.5 - centreX) / radius;
            const double ny = (y + 0.5 - centreY) / radius;
            const double squared = 1.0 - nx * nx - ny * ny;
            // Outside the sphere's outline, where the root below would have no real value.
            if (squared <= 0.0)
                continue;
            const double nz = std::sqrt(squared);
            Sample &sample = grid.at(x, y);
            // Uses the radius in ångström, not samples, to match depth: an atom at depth 2 with
            // radius 1.5 reaches 3.5 at its middle.
            const double surfaceDepth = depth + nz * atom.radius;
            // On equal depth the atom painted earlier stays.
            if (surfaceDepth <= sample.depth)
                continue;
            const double diffuse = std::max(0.0, nx * toLight.x + ny * toLight.y + nz * toLight.z);
            // The high power keeps the gloss to a small spot: a cosine of 0.9 leaves only about
            // 0.05.
            const double gloss =
                std::pow(std::max(0.0, nx * halfway.x + ny * halfway.y + nz * halfway.z), 28.0);
            sample.depth = surfaceDepth;
            sample.part = atom.part;
            // The base and diffuse shares add up to 1 before depth shading. Gloss is added outside
            // the shading, so atoms at the back still glint, and the sum can reach 1.35.
            sample.light =
                (0.12 + 0.88 * diffuse) * depthShade(surfaceDepth, modelRadius) + 0.35 * gloss;
        }
    }
}

// Darkens samples that lie well behind a sample one picture pixel away.
void darkenRims(SampleGrid &grid)
{
    const SampleGrid unchanged = grid;
    // Neighbours are compared a whole picture pixel away, so the rim is wide enough to survive the
    // averaging.
    const int step = samplesPerSide;
    const int offsets[8][2] = {{-step, 0}, {step, 0},     {0, -step},    {0, step},
                               {-step, -step}, {step, step}, {-step, step}, {step, -step}};
    for (int y = 0; y < grid.height(); ++y) {
        for (int x = 0; x < grid.width(); ++x) {
            const Sample &sample = unchanged.at(x, y);
            if (sample.depth == noSurface)
                continue;
            for (const auto &offset : offsets) {
                const int nx = x + offset[0];
                const int ny = y + offset[1];
                if (nx < 0 || ny < 0 || nx >= grid.width() || ny >= grid.height())
                    continue;
                // An empty neighbour is infinitely far back and never passes this test, so
                // outlines against empty space get no rim. A sample at depth 1.0 beside one at 2.5
                // is darkened, since 2.5 exceeds 2.2.
                if (unchanged.at(nx, ny).depth > sample.depth + rimStep) {
                    // Leaving the loop at the first hit applies the factor once, however many
                    // neighbours lie in front.
                    grid.at(x, y).light *= rimDarkening;
                    break;
                }
            }
        }
    }
}

double modelRadiusOf(const std::vector<Atom> &atoms)
{
    // Starting at 1 keeps depthShade from dividing by zero when there are no atoms.
    double radius = 1.0;
    // The distance from the z axis does not change as the model turns, so the shading range is the
    // same for every view angle.
    for (const Atom &atom : atoms)
        radius = std::max(radius, std::hypot(atom.x, atom.y) + atom.radius);
    return radius;
}

} // namespace

QImage renderSpheres(const std::vector<Atom> &atoms, const SphereView &view,
                     const SurfaceColour &colourOf)
{
    SampleGrid grid(view.width * samplesPerSide, view.height * samplesPerSide);
    const double modelRadius = modelRadiusOf(atoms);
    for (const Atom &atom : atoms)
        paintSphere(grid, atom, view, modelRadius);
    darkenRims(grid);

    QImage picture(view.width, view.height, QImage::Format_RGB32);
    constexpr int samplesPerPixel = samplesPerSide * samplesPerSide;
    for (int y = 0; y < view.height; ++y) {
        for (int x = 0; x < view.width; ++x) {
            int red = 0;
            int green = 0;
            int blue = 0;
            for (int sy = 0; sy < samplesPerSide; ++sy) {
                for (int sx = 0; sx < samplesPerSide; ++sx) {
                    const Sample &sample =
                        grid.at(x * samplesPerSide + sx, y * samplesPerSide + sy);
                    // An empty sample adds nothing but still counts in the divisor, which blends
                    // edges into black: 8 of 16 samples with red 200 give 100.
                    if (sample.depth == noSurface)
                        continue;
                    // Colours are looked up per sample and averaged afterwards, so a pixel shared
                    // by two parts mixes their colours.
                    const QRgb colour = colourOf(sample.part, sample.light);
                    red += qRed(colour);
                    green += qGreen(colour);
                    blue += qBlue(colour);
                }
            }
            picture.setPixel(x, y, qRgb(red / samplesPerPixel, green / samplesPerPixel,
                                        blue / samplesPerPixel));
        }
    }
    return picture;
}
