// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Turns the pictures drawn as text in this folder into Windows icon and cursor
// files, and into PNG and SVG for desktop themes.
//
// A picture's text, line by line (blank lines and lines starting with '#' between
// the parts are skipped):
//
//   hotspot X Y          only in a cursor: the pixel that points, from 0 at the top-left
//   colour C #RRGGBB [S] the character C draws this colour; S is the character whose
//                        colour stands in for C in images of 16 colours
//   colour C none        the character C is transparent
//   image BITS...        the rows of one drawing follow, up to the next blank line;
//                        it is stored once for every depth given (4 or 8 bits a pixel)
//
// Every row of a drawing is as long as the others; a drawing is 1 to 256 pixels
// wide and high.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace icongen {

using Bytes = std::vector<std::uint8_t>;

struct Rgb {
    std::uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const Rgb &) const = default;
};

struct HotSpot {
    int x = 0, y = 0;
};

// One image of an icon or cursor file: indices into its palette, rows from the top.
struct Image {
    int width = 0, height = 0, bitsPerPixel = 0;
    std::vector<Rgb> palette;         // entry 0 is black
    std::vector<std::uint8_t> pixels; // palette indices, width * height
    std::vector<bool> transparent;    // width * height
};

struct Picture {
    std::optional<HotSpot> hotSpot; // set for a cursor
    std::vector<Image> images;
};

// What is wrong with a picture's text, with the number of the line it is on.
class SourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

Picture parse(std::string_view text);

// A whole .cur file if the picture has a hot spot, otherwise a whole .ico file.
Bytes iconFile(const Picture &picture);

Bytes png(const Image &image);

// The image with every pixel made a square of factor × factor pixels, as
// nearest-neighbour scaling draws it; factor is 1 or more.
Image scaled(const Image &image, int factor);

// The image on a side × side square of one colour, centred, scaled by the
// largest whole factor that keeps every pixel it draws within the circle of
// 40 % of side around the middle: the safe zone of an icon that a launcher
// may cut to any shape (a maskable icon), with no transparency left for a
// phone to fill with black. It throws where the image fits at no factor.
Image onBackground(const Image &image, int side, Rgb background);

// The image as SVG: each run of pixels of one colour along a row is one
// rectangle on a grid of the image's own size, transparent pixels are left out.
Bytes svg(const Image &image);

} // namespace icongen
