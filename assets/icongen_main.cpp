// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// icongen SOURCE FILE [--png SIDE PNG]... [--on SIDE #RRGGBB PNG]... [--svg SVG]...:
// draws the picture described in SOURCE into FILE, a .ico or .cur file, and its
// first image into every PNG, scaled to SIDE pixels wide, or with --on within
// the safe zone of a SIDE-pixel square of that colour, and every SVG.
#include "assets/icongen.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

void write(const char *path, const icongen::Bytes &bytes)
{
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char *>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    if (!file.flush())
        throw std::runtime_error(std::string("cannot write ") + path);
}

// A file of the first image: a PNG scaled to side pixels wide, or on a
// background of that side, or without a side an SVG.
struct ImageFile {
    std::string side, path, background;
};

// The image files the command line asks for after its FILE, or none if it is malformed.
std::optional<std::vector<ImageFile>> imageFiles(const std::vector<std::string> &words)
{
    std::vector<ImageFile> files;
    for (std::size_t at = 0; at < words.size();) {
        if (words[at] == "--png" && at + 2 < words.size()) {
            files.push_back({words[at + 1], words[at + 2], {}});
            at += 3;
        } else if (words[at] == "--on" && at + 3 < words.size()) {
            files.push_back({words[at + 1], words[at + 3], words[at + 2]});
            at += 4;
        } else if (words[at] == "--svg" && at + 1 < words.size()) {
            files.push_back({{}, words[at + 1], {}});
            at += 2;
        } else {
            return std::nullopt;
        }
    }
    return files;
}

int number(const std::string &text, int base = 10)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        throw std::runtime_error("'" + text + "' is not a number");
    return value;
}

icongen::Image sized(const icongen::Image &image, const std::string &side)
{
    const int width = number(side);
    if (width < image.width || width % image.width != 0)
        throw std::runtime_error("'" + side + "' is not a multiple of the image's width, "
                                 + std::to_string(image.width));
    return icongen::scaled(image, width / image.width);
}

icongen::Image onBackground(const icongen::Image &image, const ImageFile &file)
{
    if (file.background.size() != 7 || file.background[0] != '#')
        throw std::runtime_error("'" + file.background + "' is not a colour #RRGGBB");
    const int rgb = number(file.background.substr(1), 16);
    return icongen::onBackground(
        image, number(file.side),
        {std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb)});
}

icongen::Bytes drawn(const icongen::Image &image, const ImageFile &file)
{
    if (file.side.empty())
        return icongen::svg(image);
    if (!file.background.empty())
        return icongen::png(onBackground(image, file));
    return icongen::png(sized(image, file.side));
}

} // namespace

int main(int argc, char *argv[])
{
    const auto files = imageFiles({argv + std::min(argc, 3), argv + argc});
    if (argc < 3 || !files) {
        std::cerr << "usage: icongen SOURCE FILE.ico|FILE.cur [--png SIDE FIRST-IMAGE.png]... "
                     "[--on SIDE #RRGGBB FIRST-IMAGE.png]... [--svg FIRST-IMAGE.svg]...\n";
        return 2;
    }
    try {
        std::ifstream source(argv[1]);
        if (!source)
            throw std::runtime_error("cannot read the picture");
        const std::string text{std::istreambuf_iterator<char>(source), {}};
        const icongen::Picture picture = icongen::parse(text);
        write(argv[2], icongen::iconFile(picture));
        const icongen::Image &first = picture.images.front();
        for (const ImageFile &file : *files)
            write(file.path.c_str(), drawn(first, file));
    } catch (const std::exception &error) {
        std::cerr << argv[1] << ": " << error.what() << '\n';
        return 1;
    }
    return 0;
}
