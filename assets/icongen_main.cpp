// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// icongen SOURCE FILE [--png SIDE PNG]... [--svg SVG]...: draws the picture described
// in SOURCE into FILE, a .ico or .cur file, and its first image into every PNG,
// scaled to SIDE pixels wide, and every SVG.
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

// A file of the first image: a PNG scaled to side pixels wide, or without a side an SVG.
struct ImageFile {
    std::string side, path;
};

// The image files the command line asks for after its FILE, or none if it is malformed.
std::optional<std::vector<ImageFile>> imageFiles(const std::vector<std::string> &words)
{
    std::vector<ImageFile> files;
    for (std::size_t at = 0; at < words.size();) {
        if (words[at] == "--png" && at + 2 < words.size()) {
            files.push_back({words[at + 1], words[at + 2]});
            at += 3;
        } else if (words[at] == "--svg" && at + 1 < words.size()) {
            files.push_back({{}, words[at + 1]});
            at += 2;
        } else {
            return std::nullopt;
        }
    }
    return files;
}

icongen::Image sized(const icongen::Image &image, const std::string &side)
{
    int width = 0;
    const auto [end, error] = std::from_chars(side.data(), side.data() + side.size(), width);
    if (error != std::errc() || end != side.data() + side.size() || width < image.width
        || width % image.width != 0)
        throw std::runtime_error("'" + side + "' is not a multiple of the image's width, "
                                 + std::to_string(image.width));
    return icongen::scaled(image, width / image.width);
}

} // namespace

int main(int argc, char *argv[])
{
    const auto files = imageFiles({argv + std::min(argc, 3), argv + argc});
    if (argc < 3 || !files) {
        std::cerr << "usage: icongen SOURCE FILE.ico|FILE.cur [--png SIDE FIRST-IMAGE.png]... "
                     "[--svg FIRST-IMAGE.svg]...\n";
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
            write(file.path.c_str(),
                  file.side.empty() ? icongen::svg(first) : icongen::png(sized(first, file.side)));
    } catch (const std::exception &error) {
        std::cerr << argv[1] << ": " << error.what() << '\n';
        return 1;
    }
    return 0;
}
