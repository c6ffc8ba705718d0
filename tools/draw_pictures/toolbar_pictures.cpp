#include "toolbar_pictures.h"

#include "pixel_art.h"

// A blank sheet with its top right corner folded down.
QImage newPicture()
{
    return pixelArtImage({
        "................",
        "..kkkkkkkkk.....",
        "..kwwwwwwwkk....",
        "..kwwwwwwwkgk...",
        "..kwwwwwwwkggk..",
        "..kwwwwwwwkkkkk.",
        "..kwwwwwwwwwwlk.",
        "..kwwwwwwwwwwlk.",
        "..kwwwwwwwwwwlk.",
        "..kwwwwwwwwwwlk.",
        "..kwwwwwwwwwwlk.",
        "..kwwwwwwwwwwlk.",
        "..kwwwwwwwwwwlk.",
        "..kwwwwwwwwwwlk.",
        "..kllllllllllgk.",
        "..kkkkkkkkkkkkk.",
    });
}

// An open folder: the back wall with its tab, and the front flap tilted towards the viewer.
QImage loadPicture()
{
    return pixelArtImage({
        "................",
        "................",
        ".kkkk...........",
        "kyyyyk..........",
        "kyyyyykkkkkkk...",
        "kyyyyyyyyyyyyk..",
        "kyyyyyyyyyyyyk..",
        "kyyykkkkkkkkkkkk",
        "kyyykYYYYYYYYYYk",
        "kyykYYYYYYYYYYk.",
        "kyykYYYYYYYYYYk.",
        "kykYYYYYYYYYYk..",
        "kykYYYYYYYYYYk..",
        "kkYYYYYYYYYYk...",
        "kkkkkkkkkkkkk...",
        "................",
    });
}

// A sheet whose contents go, along the green arrow, into a diskette.
QImage savePicture()
{
    return pixelArtImage({
        "kkkkkk..........",
        "kwwwwkk.........",
        "kwwwwkwkGGGGG...",
        "kwdddkkkGGGGG...",
        "kwwwwwwk...GG...",
        "kwddddwk.GGGGGG.",
        "kwwwwwwk..GGGG..",
        "kwddkkkkkkkGGkk.",
        "kwwwkbbgggggdgbk",
        "kwddkbbgggggdgbk",
        "kkkkkbbgggggggbk",
        "....kbbbbbbbbbbk",
        "....kbwwwwwwwwbk",
        "....kbwddddddwbk",
        "....kbwwwwwwwwbk",
        "....kkkkkkkkkkkk",
    });
}

// A printer with a sheet waiting on top and a printed sheet coming out of the front.
QImage printPicture()
{
    return pixelArtImage({
        "................",
        "....kkkkkkkk....",
        "....kwwwwwwk....",
        "....kwddddwk....",
        "....kwwwwwwk....",
        "..kkkkkkkkkkkk..",
        ".kllllllllllllk.",
        "kgggggggggggiGgk",
        "kggggggggggggggk",
        "kddddddddddddddk",
        "kddkkkkkkkkkkddk",
        "kkkkwwwwwwwwkkkk",
        "...kwddddddwk...",
        "...kwwwwwwwwk...",
        "...kkkkkkkkkk...",
        "................",
    });
}

// A red arrow running round a circle: the program turns from one way of working to the other.
QImage switchPicture()
{
    return pixelArtImage({
        "........RR......",
        "........RrR.....",
        ".....RRRrrrR....",
        "...RRrrrrrrrR...",
        "..RrrrrrrrrrR...",
        "..RrrrRRrrrR....",
        ".RrrrR..RrR.....",
        ".RrrR...RR......",
        ".RrrR...........",
        ".RrrR......RRRR.",
        ".RrrR......RrrR.",
        ".RrrrR....RrrrR.",
        "..RrrrRRRRrrrR..",
        "..RrrrrrrrrrrR..",
        "...RRrrrrrrRR...",
        ".....RRRRRR.....",
    });
}
